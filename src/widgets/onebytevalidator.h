#pragma once

#include <QValidator>

namespace qx7 {

/// Accepts only text whose every character goes out as one byte (see wireByte), so that
/// what the user types is what the line carries.
class OneByteValidator : public QValidator
{
    Q_OBJECT
public:
    explicit OneByteValidator(QObject *parent = nullptr, bool printableOnly = false)
        : QValidator(parent)
        , m_printableOnly(printableOnly)
    {}

    State validate(QString &input, int &pos) const override;

private:
    bool m_printableOnly = false;
};

} // namespace qx7
