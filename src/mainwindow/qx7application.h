#pragma once

#include <QApplication>

namespace qx7 {

/// The application object: an exception that escapes any event handler ends the program
/// through AppFailure instead of tearing it down.
class Qx7Application : public QApplication
{
    Q_OBJECT
public:
    Qx7Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace qx7
