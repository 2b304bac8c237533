#include "testapp.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace durak::test {
namespace {

// Owns the application object for the whole test run and destroys it after the last test,
// while Qt's own globals still exist.
class AppEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        delete app;
        app = nullptr;
    }
    QApplication* app = nullptr;
};

AppEnvironment* environment =
    static_cast<AppEnvironment*>(::testing::AddGlobalTestEnvironment(new AppEnvironment));

} // namespace

void EnsureApp() {
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "durak_qt_test";
    static char* argv[] = {name, nullptr};
    environment->app = new QApplication(argc, argv);
}

} // namespace durak::test
