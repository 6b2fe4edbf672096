/*
 * Builds the converter dialog: validated decimal and hex fields, a read-only fixed-font binary
 * display and OK. An edit in either field is parsed, clamped and passed to show(). show() stores
 * the value and rewrites the other fields, and the typed field only when needed. The validators
 * cap input at 9 decimal or 7 hex digits, so parsing stays well inside qint64. The value is kept
 * in m_value, so it survives between openings.
 */
#include "converterdialog.h"

#include "tools/objectnames.h"

#include "conversion.h"
#include "texts.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qx7 {

namespace {

QLineEdit *numberField(QWidget *parent, const char *name, const char *hint, const QString &pattern)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(QString::fromUtf8(hint));
    edit->setAlignment(Qt::AlignRight);
    // The pattern allows empty text, which toLongLong reads as 0.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

} // namespace

ConverterDialog::ConverterDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(toolsnames::kConverterDialog);
    setWindowTitle(QString::fromUtf8(toolstexts::kConversionTitle));

    m_decimal = numberField(this, "DecimalField", toolstexts::kConversionDecimalHint,
                            QStringLiteral("[0-9]{0,%1}").arg(kConversionDecimalDigits));
    m_hex = numberField(this, "HexField", toolstexts::kConversionHexHint,
                        QStringLiteral("[0-9A-Fa-f]{0,%1}").arg(kConversionHexDigits));
    m_binary = new QLineEdit(this);
    m_binary->setObjectName(QStringLiteral("BinaryDisplay"));
    m_binary->setReadOnly(true);
    m_binary->setToolTip(QString::fromUtf8(toolstexts::kConversionBinaryHint));
    m_binary->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The binary text always has 32 digits, 7 separators and 2 frame spaces, so the width measured
    // for 0 fits every value; 16 adds a margin.
    m_binary->setMinimumWidth(m_binary->fontMetrics().horizontalAdvance(binaryDisplayText(0)) + 16);

    // setText does not emit textEdited, so show() rewriting a field does not call back into these
    // slots.
    connect(m_decimal, &QLineEdit::textEdited, this, &ConverterDialog::decimalEdited);
    connect(m_hex, &QLineEdit::textEdited, this, &ConverterDialog::hexEdited);

    auto *ok = new QPushButton(QString::fromUtf8(toolstexts::kOk), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *form = new QFormLayout;
    form->addRow(QString::fromUtf8(toolstexts::kConversionHex), m_hex);
    form->addRow(QString::fromUtf8(toolstexts::kConversionDecimal), m_decimal);
    form->addRow(QString::fromUtf8(toolstexts::kConversionBinary), m_binary);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);

    // A null field means all three fields are written, so none starts empty.
    show(0, nullptr);
}

void ConverterDialog::setValue(int value)
{
    // Out-of-range values are clamped: -5 shows 0, and 300000000 shows 268435455.
    show(clampConversionValue(value), nullptr);
}

QString ConverterDialog::binaryText() const
{
    return m_binary->text();
}

void ConverterDialog::decimalEdited(const QString &text)
{
    // Typing 999999999 is allowed by the validator but clamps to 268435455, and the decimal field
    // is rewritten to that. Clearing the field gives 0; since the empty text also parses to 0, it
    // stays empty.
    show(clampConversionValue(text.toLongLong()), m_decimal);
}

void ConverterDialog::hexEdited(const QString &text)
{
    show(clampConversionValue(text.toLongLong(nullptr, 16)), m_hex);
}

// The field being typed into keeps the user's text unless the value had to be brought
// back within the limits; the other fields follow the value.
void ConverterDialog::show(int value, QLineEdit *typedInto)
{
    m_value = value;
    const QString decimal = QString::number(value);
    const QString hex = QString::number(value, 16).toUpper();
    if (typedInto != m_decimal || m_decimal->text().toLongLong() != value)
        m_decimal->setText(decimal);
    // Lower-case hex is rewritten even when its value is right, so "ff" becomes "FF".
    if (typedInto != m_hex || m_hex->text().toLongLong(nullptr, 16) != value ||
        m_hex->text() != m_hex->text().toUpper())
        m_hex->setText(hex);
    // The value is already clamped to 0 or more, so the cast keeps it unchanged.
    m_binary->setText(binaryDisplayText(static_cast<quint32>(value)));
}

} // namespace qx7
