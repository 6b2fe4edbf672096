/*
 * Streams completed sweeps into a survey CSV. start truncates the file and writes the header,
 * record appends one flushed row per sweep, and stop or abort close it. Whether a recording runs
 * is only whether m_file is open, so each method checks that first. stop and abort emit
 * runningChanged(false) only when they actually close something, and only abort also emits failed.
 */
#include "surveyrecorder.h"

#include "link/uitext.h"

#include "surveycsv.h"
#include "sweephistory.h"
#include "texts.h"

#include <QFileInfo>

namespace qx7 {

SurveyRecorder::SurveyRecorder(QObject *parent)
    : QObject(parent)
{}

SurveyRecorder::~SurveyRecorder()
{
    m_file.close();
}

QString SurveyRecorder::start(const QString &path, int modelItem, int firstCh, int lastCh,
                              const QStringList &frequencies)
{
    // Any recording already running ends first, so its runningChanged(false) goes out before the
    // new recording's true.
    stop();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return m_file.errorString();
    const QByteArray header = surveycsv::headerRow(frequencies);
    // A short write counts as a failure, as does a failed flush. The file is closed again, so
    // isRunning stays false and the previous path, columns and row count are left untouched.
    if (m_file.write(header) != header.size() || !m_file.flush()) {
        const QString reason = m_file.errorString();
        m_file.close();
        return reason;
    }
    // The recording's state changes only after the header is on disk.
    m_path = path;
    m_modelItem = modelItem;
    m_firstCh = firstCh;
    m_lastCh = lastCh;
    m_rows = 0;
    emit runningChanged(true);
    return {};
}

void SurveyRecorder::stop()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    emit runningChanged(false);
}

void SurveyRecorder::record(const SweepRow &row)
{
    if (!m_file.isOpen())
        return;
    QList<std::optional<int>> levels;
    // There is one slot per column chosen at start. A sweep of a narrower range gives nullopt for
    // the columns outside it, and surveycsv::row writes those as empty fields.
    levels.reserve(m_lastCh - m_firstCh + 1);
    for (int ch = m_firstCh; ch <= m_lastCh; ++ch)
        levels << row.level(ch);
    const QByteArray line = surveycsv::row(row.time, levels);
    if (m_file.write(line) != line.size() || !m_file.flush()) {
        abort(m_file.errorString());
        return;
    }
    // A folder taken away (an unplugged stick, a share gone) leaves writes going nowhere
    // without an error on some systems.
    if (!QFileInfo::exists(m_path)) {
        abort(uiText(airmonitortexts::kSurveyFileGone));
        return;
    }
    // Counts only rows that were written, flushed and whose file still exists.
    ++m_rows;
}

void SurveyRecorder::abort(const QString &reason)
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    emit runningChanged(false);
    emit failed(m_path, reason);
}

} // namespace qx7
