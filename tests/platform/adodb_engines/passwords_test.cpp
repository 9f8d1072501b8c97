// A password reaches the server and nothing else: messages show an address without it, however
// libpq lets it be written; the string a file keeps holds none; every way libpq takes a password
// off the command line works, and so does the one the process keeps.

#include <support/error_number.h>
#include <support/test_server.h>

#include <platform/adodb/connection.h>
#include <platform/automation/conversions.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(Passwords, NeitherMessagesNorWrittenStringsHoldThem) {
    const std::pair<std::string, std::string> shownOf[] = {
        {"host=/tmp password = s3cr;et dbname=x", "host=/tmp dbname=x"},
        {"host=/tmp password='s3cr;et x' dbname=x", "host=/tmp dbname=x"},
        {"host=/tmp password=s3cr;et s3cret_tail", "(an address that cannot be read)"},
        {"postgresql://erp:s3cr%3Bet@dbhost:5433/erp?sslmode=require",
         "postgresql://dbhost:5433/erp"},
        {"postgresql:///erp?host=/run/pg&user=erp&password=s3cr", "postgresql:///erp?host=/run/pg"},
        {"Provider=PostgreSQL;Data Source=\"host=dbhost user=erp password='s3cr;et' dbname=erp\"",
         "Provider=PostgreSQL;Data Source=\"host=dbhost dbname=erp\""},
        {"Provider=SQLite;Data Source=/data/erp.db;Password=\"s3cr;et\"",
         "Provider=SQLite;Data Source=/data/erp.db"},
        {"Provider=PostgreSQL;Data Source=x;s3cr;et", "(a connection string that cannot be read)"},
        {"/data/erp.db", "/data/erp.db"},
    };
    for (const auto& [text, shown] : shownOf) {
        const std::string given = text;  // a lambda may not capture a structured binding
        EXPECT_EQ(adodb::RedactedDataSource(given), shown) << given;
        if (!adodb::IsConnectionString(given)) continue;
        std::string written, why;
        ErrorNumberOf([&] { written = adodb::WithoutPassword(given); }, &why);
        EXPECT_EQ((written + why).find("s3cr"), std::string::npos) << written << why;
        if (why.empty()) {
            EXPECT_EQ(adodb::RedactedDataSource(written), shown) << written;
        }
    }
    // What cannot be opened is told without the text given.
    for (const std::string given :
         {"Provider=PostgreSQL;Data Source=\"host=/tmp password=s3cr;et s3cret_tail\"",
          "Provider=PostgreSQL;Data Source=x;s3cr;et", "Provider=SQLite;Data Source=a.db;s3cret"}) {
        std::string why;
        adodb::Connection db;
        EXPECT_EQ(ErrorNumberOf([&] { db.Open(given); }, &why), adodb::adoerr::InvalidArgument);
        EXPECT_EQ(why.find("s3cr"), std::string::npos) << why;
    }
}

// A role of the test server that must give its password (a line of its own in the server's
// pg_hba.conf), with the address options of the server.
TEST(ServerPasswords, EveryWayLibpqTakesAPasswordWorksAndNoneIsShown) {
    if (!test_support::OnPostgres()) GTEST_SKIP() << "PostgreSQL only: a server's password";
    const std::string role = "trackquery_password_test", secret = "s3cr;et";
    const std::string server = test_support::FindTestServer().address;
    auto option = [&](const std::string& name) {
        const size_t start = server.find(name + "=") + name.size() + 1;
        return server.substr(start, server.find('&', start) - start);
    };
    const std::string address =
        "host=" + option("host") + " port=" + option("port") + " dbname=postgres user=" + role;
    auto open = [](const std::string& address) {
        return "Provider=PostgreSQL;Data Source=" + adodb::QuotedConnectionValue(address);
    };
    adodb::Connection admin;
    admin.Open(open(server));
    admin.Execute("DROP ROLE IF EXISTS " + role);
    admin.Execute("CREATE ROLE " + role + " LOGIN PASSWORD '" + secret + "'");
    const std::string hba = automation::CStr(admin.Execute("SHOW hba_file")->Value(0));
    std::stringstream rules;
    rules << std::ifstream(hba).rdbuf();
    if (rules.str().find(role) == std::string::npos) {
        std::ofstream(hba) << "local all " << role << " scram-sha-256\n" << rules.str();
        admin.Execute("SELECT pg_reload_conf()");
    }
    // The user logged in as, or why not.
    auto loggedInAs = [](const std::string& connectionString) {
        try {
            adodb::Connection db;
            db.Open(connectionString);
            return automation::CStr(db.Execute("SELECT current_user")->Value(0));
        } catch (const automation::RuntimeError& error) {
            return error.Description();
        }
    };
    // The server reads its rules a moment after it was told to.
    for (int wait = 0; wait < 50 && loggedInAs(open(address)) == role; ++wait) ::usleep(100000);

    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("passwords_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto privateFile = [&](const char* name, const std::string& text) {
        std::ofstream(folder / name) << text;
        std::filesystem::permissions(folder / name, std::filesystem::perms::owner_read);
        return (folder / name).string();
    };
    const struct {
        const char* way;
        const char* variable;  // set to `value` for this way only
        std::string value;
        std::string connectionString;
    } ways[] = {
        {"none", "", "", open(address)},
        {"a wrong one", "PGPASSWORD", "wrong", open(address)},
        {"PGPASSWORD", "PGPASSWORD", secret, open(address)},
        {"a password file", "PGPASSFILE", privateFile("pgpass", "*:*:*:" + role + ":" + secret),
         open(address)},
        {"a service file", "PGSERVICEFILE",
         privateFile("services", "[erp]\nhost=" + option("host") + "\nport=" + option("port") +
                                     "\ndbname=postgres\nuser=" + role + "\npassword=" + secret),
         open("service=erp")},
        {"kept in the process", "", "", open(address + " password='" + secret + "'")},
    };
    for (const auto& [way, variable, value, connectionString] : ways) {
        if (*variable) ::setenv(variable, value.c_str(), 1);
        std::string opened = connectionString;
        if (std::string(way) == "kept in the process") {
            adodb::KeepPassword(connectionString);
            opened = adodb::WithoutPassword(connectionString);
        }
        EXPECT_EQ(opened.find(secret), std::string::npos) << way;
        const std::string result = loggedInAs(opened);
        const bool opens = way != std::string("none") && way != std::string("a wrong one");
        EXPECT_EQ(result == role, opens) << way << ": " << result;
        EXPECT_EQ(result.find(secret), std::string::npos) << way << ": " << result;
        if (!opens) {
            EXPECT_NE(result.find("cannot be opened"), std::string::npos) << result;
        }
        if (*variable) ::unsetenv(variable);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
