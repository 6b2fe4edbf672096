#pragma once

#include "tversion.h"

#include <QDialog>

class QLabel;

namespace qx7 {

class UrlLabel;

/// The version box: texts, picture and web address from the settings file, the version
/// from the program itself. Filled once; closing hides it.
class VersionBox : public QDialog
{
    Q_OBJECT
public:
    VersionBox(const QString &settingsPath, const QString &programFolder, const TVersion &version,
               QWidget *parent = nullptr);

    QLabel *label(int number) const;
    UrlLabel *urlLabel() const { return m_url; }
    QLabel *picture() const { return m_picture; }

private:
    void FillVersionBox(const QString &settingsPath, const QString &programFolder,
                        const TVersion &version);

    std::array<QLabel *, 9> m_labels{}; ///< HelpLabel1 .. HelpLabel8 at 1 .. 8
    QLabel *m_picture = nullptr;
    UrlLabel *m_url = nullptr;
};

} // namespace qx7
