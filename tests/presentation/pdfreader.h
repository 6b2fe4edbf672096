/*
 * Reads the first page of a PDF through poppler's external pdftotext and pdftoppm tools, returning
 * its text and picture, or an error if either step fails. Both tools write into one temporary
 * folder, which is removed when readPdf returns, so their output is read back before then.
 */
#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace qx7::test {

/// A PDF file as poppler reads it, independently of Qt: the first page's text and picture.
struct PdfPage
{
    // Set when a tool is missing, fails or leaves no picture; callers check it before trusting
    // text or image.
    QString error;
    QString text;
    QImage image;
};

inline PdfPage readPdf(const QString &path, int dotsPerInch)
{
    PdfPage page;
    // Runs one tool and waits at most a minute. A missing program, a timeout, a crash or a
    // non-zero exit code puts the tool's name and its standard error in page.error and returns
    // false.
    auto run = [&page](const QString &tool, const QStringList &arguments) {
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty()) {
            page.error = tool + QStringLiteral(" is missing (poppler-utils)");
            return false;
        }
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            page.error = tool + QStringLiteral(": ") +
                         QString::fromLocal8Bit(process.readAllStandardError());
            return false;
        }
        return true;
    };
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("page.txt"));
    const QString picture = dir.filePath(QStringLiteral("page"));
    // pdftoppm runs only if pdftotext succeeded, and either failure returns a page holding just
    // its error. With -singlefile, pdftoppm writes picture plus .png, without a page-number
    // suffix.
    if (!run(QStringLiteral("pdftotext"), {"-f", "1", "-l", "1", "-enc", "UTF-8", path, text}) ||
        !run(QStringLiteral("pdftoppm"), {"-f", "1", "-l", "1", "-r", QString::number(dotsPerInch),
                                          "-png", "-singlefile", path, picture}))
        return page;
    QFile file(text);
    if (file.open(QIODevice::ReadOnly))
        page.text = QString::fromUtf8(file.readAll());
    // Converting to RGB32 gives callers one pixel format to compare. A missing file gives a null
    // image, which becomes the error below.
    page.image = QImage(picture + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    if (page.image.isNull())
        page.error = QStringLiteral("pdftoppm wrote no picture");
    return page;
}

} // namespace qx7::test
