#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>

namespace qx7 {

struct SweepRow;

/// Writes every completed sweep into a survey file (surveycsv.h) as it comes, each row flushed
/// on its own so that hours of survey survive the program's end. The columns are the channels
/// chosen at the start; a sweep of another range leaves the columns it did not measure empty.
/// A write that fails, or a file that is no longer there, stops the recording; the sweep is
/// never held up by it.
class SurveyRecorder : public QObject
{
    Q_OBJECT
public:
    explicit SurveyRecorder(QObject *parent = nullptr);
    ~SurveyRecorder() override;

    /// A new file at `path` (one there is replaced) with the header of `firstCh`..`lastCh`,
    /// `frequencies` one per channel. Empty when recording, else the system's words.
    QString start(const QString &path, int modelItem, int firstCh, int lastCh,
                  const QStringList &frequencies);
    void stop();
    bool isRunning() const { return m_file.isOpen(); }
    QString path() const { return m_path; }
    /// The model the columns' frequencies belong to (an item of the model list).
    int modelItem() const { return m_modelItem; }
    qint64 rows() const { return m_rows; }

    void record(const SweepRow &row);
    /// Stops the recording as a failed write does, for `reason`.
    void abort(const QString &reason);

signals:
    void runningChanged(bool running);
    /// A write failed or the file went away; the recording has stopped.
    void failed(const QString &path, const QString &reason);

private:
    QFile m_file;
    QString m_path;
    int m_modelItem = -1;
    int m_firstCh = 0;
    int m_lastCh = -1;
    qint64 m_rows = 0;
};

} // namespace qx7
