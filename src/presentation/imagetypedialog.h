#pragma once

#include "imageformat.h"

#include <QDialog>

class QButtonGroup;

namespace qx7 {

/// Asks the picture format of a chart save. Every way of closing it counts as a choice,
/// and the choice stays for the next save.
class ImageTypeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ImageTypeDialog(QWidget *parent = nullptr);

    ImageFormat selected() const;
    void select(ImageFormat format);
    void done(int result) override;

private:
    QButtonGroup *m_group = nullptr;
};

} // namespace qx7
