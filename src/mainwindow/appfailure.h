#pragma once

#include <QString>

#include <functional>

namespace qx7 {

/// The one way the program ends on an error: warning beep, the message, then the end
/// of the event loop (the main window is then destroyed normally, closing port and
/// connection).
class AppFailure
{
public:
    /// Receives the message to show (empty when it was shown already).
    using Handler = std::function<void(const QString &message)>;

    /// Reports the failure and asks the application to end. Only the first failure is
    /// shown; later ones during the same ending are ignored.
    static void fail(const QString &message);
    /// The failure for an error that no code caught, with a line under it that says more
    /// when the cause is known.
    static void failUnhandled(const QString &detail = {});
    /// Ends the program after a failure whose message the caller has already shown.
    static void end();
    /// True once a failure has been reported.
    static bool ending();

    /// Replaces what fail() does (the program's windows use the default); returns the
    /// previous handler. Resets the ending state.
    static Handler setHandler(Handler handler);

private:
    static void defaultHandler(const QString &message);
};

} // namespace qx7
