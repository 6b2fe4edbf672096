/*
 * Declares the generator dialog, which owns its DataGenerator but writes into a QString and draws
 * from a QRandomGenerator that the caller owns. The caller's objects must outlive the dialog. The
 * accessors expose the sliders, the preview text and the generator without any way to change them
 * directly.
 */
#pragma once

#include "datagenerator.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRandomGenerator;
class QSlider;

namespace qx7 {

/// The transmission-data generator dialog. Confirming with OK writes the generated
/// block (length + characters) into the shared generated-data text.
class DataGeneratorDialog : public QDialog
{
    Q_OBJECT
public:
    // Both references are stored, not copied. Confirming with OK writes the confirmed data into
    // generatedData.
    DataGeneratorDialog(QString &generatedData, QRandomGenerator &random,
                        QWidget *parent = nullptr);

    QSlider *characterSlider() const { return m_characterSlider; }
    QSlider *sizeSlider() const { return m_sizeSlider; }
    QString previewText() const;
    // Read-only access to the generator's current character, size and last generation.
    const DataGenerator &generator() const { return m_generator; }

public slots:
    void generateSame();
    void generateRandom();
    void confirm();

private:
    void showSelection();

    QString &m_generatedData;
    QRandomGenerator &m_random;
    DataGenerator m_generator;
    QSlider *m_characterSlider = nullptr;
    QSlider *m_sizeSlider = nullptr;
    QLineEdit *m_selectedCharacter = nullptr;
    QLineEdit *m_selectedCode = nullptr;
    QLineEdit *m_sizeHex = nullptr;
    QLineEdit *m_sizeDecimal = nullptr;
    QLineEdit *m_preview = nullptr;
};

} // namespace qx7
