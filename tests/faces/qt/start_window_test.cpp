// The start window of trackquery-gui as a person uses it: a profile made and tested, the tracker
// chosen and opened, the choice shown again next time; a password refused, a test that outlives
// its time limit, and a keyring that does not answer.

#include "desktop_fixture.h"

#include <faces/qt/start/keyring.h>
#include <faces/qt/start/start_window.h>
#include <harness/erp_database_open.h>
#include <harness/task_order_selection.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <thread>

using namespace desktop_test;

namespace {

template <class Widget>
Widget* Find(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void Type(QWidget& window, const char* name, const QString& text) {
    auto* box = Find<QLineEdit>(window, name);
    box->selectAll();
    QTest::keyClicks(box, text);
}

class StartWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = TempPath("profiles");
        fs::remove_all(folder_);
        services_.store = &store_;
        services_.test = [](const harness::Profile& profile, const std::string&) {
            auto connection = harness::OpenErpDatabase(profile.database);
            harness::LookUpUserId(*connection, profile.userName);
            return std::string();
        };
    }
    void TearDown() override { fs::remove_all(folder_); }

    QString TestVerdict(qtgui::StartWindow& window) {
        QTest::mouseClick(Find<QPushButton>(window, "Test"), Qt::LeftButton);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return Find<QPushButton>(window, "Test")->isEnabled(); }, 5000));
        return window.Verdict();
    }

    fs::path folder_;
    harness::ProfileStore store_{TempPath("profiles")};
    qtgui::StartServices services_;
};

TEST_F(StartWindowTest, AProfileIsMadeTestedAndOpenedAndTheChoiceComesBack) {
    {
        qtgui::StartWindow window(services_);
        window.show();
        Type(window, "ProfileName", "demo");
        Type(window, "Database", QString::fromStdString(DemoDatabase()));
        Find<QComboBox>(window, "Language")->setCurrentIndex(2);  // English
        EXPECT_EQ(Find<QPushButton>(window, "Test")->text(), "&Test the connection");
        EXPECT_FALSE(Find<QLineEdit>(window, "Password")->isEnabled()) << "a file has none";
        EXPECT_EQ(TestVerdict(window), "The connection works");

        Type(window, "User", "nobody at all");
        EXPECT_TRUE(TestVerdict(window).startsWith("No connection: "))
            << window.Verdict().toStdString();
        Type(window, "User", "administrator");

        Find<QRadioButton>(window, "ExportOrders")->click();
        Type(window, "Numbers", "SEORD000001, SEORD000002");
        EXPECT_TRUE(Find<QRadioButton>(window, "ByNumber")->isChecked());
        fs::create_directories(ScreenshotFolder("start_window"));
        window.grab().save(QString::fromStdString(
            (ScreenshotFolder("start_window") / "start-window.png").string()));
        QTest::keyClick(Find<QLineEdit>(window, "Numbers"), Qt::Key_Return);
        ASSERT_EQ(window.result(), QDialog::Accepted);
        const auto choice = window.Choice();
        EXPECT_EQ(choice.tracker.verb, "seorder");
        EXPECT_EQ(choice.tracker.type, "export");
        EXPECT_EQ(choice.tracker.numbers, "SEORD000001, SEORD000002");
        store_.SetLast(choice.profile.name, choice.tracker);
    }
    ASSERT_TRUE(store_.Find("demo"));
    EXPECT_EQ(store_.Find("demo")->language, "EN");

    qtgui::StartWindow again(services_);
    again.show();
    EXPECT_EQ(Find<QComboBox>(again, "Profiles")->currentText(), "demo");
    EXPECT_EQ(Find<QLineEdit>(again, "Database")->text().toStdString(), DemoDatabase());
    EXPECT_TRUE(Find<QRadioButton>(again, "ExportOrders")->isChecked());
    EXPECT_EQ(Find<QPushButton>(again, "Open")->text(), "&Open");
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_EQ(again.result(), QDialog::Rejected);
}

TEST_F(StartWindowTest, APasswordInTheAddressIsRefusedAndNothingIsSaved) {
    qtgui::StartWindow window(services_);
    window.show();
    Type(window, "ProfileName", "server");
    Type(window, "Database", "postgresql://erp:secret@dbhost/erp");
    EXPECT_TRUE(Find<QLineEdit>(window, "Password")->isEnabled());
    QString said;
    QTimer::singleShot(200, [&said] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    QTest::mouseClick(Find<QPushButton>(window, "Open"), Qt::LeftButton);
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(said.contains("password")) << said.toStdString();
    EXPECT_FALSE(said.contains("secret"));
    EXPECT_TRUE(store_.Profiles().empty());
}

TEST_F(StartWindowTest, ATestOrAKeyringThatDoesNotAnswerEndsWithinItsLimit) {
    services_.connectLimit = std::chrono::milliseconds(300);
    services_.test = [](const harness::Profile&, const std::string&) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return std::string();
    };
    qtgui::StartWindow window(services_);
    window.show();
    Type(window, "Database", QString::fromStdString(DemoDatabase()));
    const auto started = std::chrono::steady_clock::now();
    const QString verdict = TestVerdict(window);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    EXPECT_EQ(verdict, "数据库服务器没有及时回答");

    // Whether or not a keyring runs here, asking it ends within its limit.
    const auto asked = std::chrono::steady_clock::now();
    qtgui::Keyring(std::chrono::milliseconds(500)).Read("no such profile");
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
}

}  // namespace
