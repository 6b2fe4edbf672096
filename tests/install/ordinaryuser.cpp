#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Permissions never stop root, and the machines that run the tests often run them as root. With
// QX7_TEST_USER set, the tests give up root for that user before they start, so they meet the
// file system as the people who install the program do.
class OrdinaryUser : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const QByteArray name = qgetenv("QX7_TEST_USER");
        if (name.isEmpty() || ::geteuid() != 0) {
            return;
        }
        const passwd *user = ::getpwnam(name.constData());
        if (user == nullptr) {
            GTEST_SKIP() << "no user " << name.constData() << " on this machine";
        }
        const gid_t group = user->pw_gid;
        const uid_t id = user->pw_uid;
        ASSERT_EQ(::setgroups(0, nullptr), 0);
        ASSERT_EQ(::setgid(group), 0);
        ASSERT_EQ(::setuid(id), 0);
        ASSERT_NE(::setuid(0), 0) << "root could be taken back";
        // Changing the user makes the process undumpable, which would also shut out the leak
        // checker that inspects it at exit.
        ::prctl(PR_SET_DUMPABLE, 1);
        if (!QFileInfo(QDir::tempPath()).isWritable()) {
            GTEST_SKIP() << name.constData() << " cannot write to " << qPrintable(QDir::tempPath());
        }
    }
};

[[maybe_unused]] ::testing::Environment *const registered =
    ::testing::AddGlobalTestEnvironment(new OrdinaryUser);

} // namespace
