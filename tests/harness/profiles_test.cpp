// Connection profiles: saved, replaced and removed whole in a folder only the user may enter, and
// never with a password.

#include <harness/profiles.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class Profiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "profiles-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        folder_ = scratch_ / "config" / "trackquery";
    }
    void TearDown() override { fs::remove_all(scratch_); }
    static mode_t Mode(const fs::path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_mode & 07777;
    }
    fs::path scratch_;
    fs::path folder_;
};

TEST_F(Profiles, AreSavedReplacedAndRemovedInAPrivateFolder) {
    harness::ProfileStore store(folder_);
    EXPECT_TRUE(store.Profiles().empty());
    store.Save({"works", "/data/erp.db", "morning", "EN"});
    store.Save({"server", "postgresql://erp@dbhost/erp", "administrator", "CHT"});
    store.Save({"works", "/data/other.db", "evening", "CHS"});  // replaces

    const auto profiles = harness::ProfileStore(folder_).Profiles();
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].name, "server");
    EXPECT_EQ(profiles[0].database, "postgresql://erp@dbhost/erp");
    EXPECT_EQ(profiles[0].language, "CHT");
    EXPECT_EQ(profiles[1].database, "/data/other.db");
    EXPECT_EQ(profiles[1].userName, "evening");
    EXPECT_EQ(Mode(folder_), 0700u);
    EXPECT_EQ(Mode(folder_ / "profiles.conf"), 0600u);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";

    store.Remove("works");
    EXPECT_FALSE(store.Find("works"));
    EXPECT_TRUE(store.Find("server"));
}

TEST_F(Profiles, APasswordOrAnUnusableValueIsRefusedAndTheFileStaysAsItWas) {
    harness::ProfileStore store(folder_);
    store.Save({"kept", "/data/erp.db"});
    const struct {
        const char* database;
        const char* says;
    } refused[] = {
        {"postgresql://erp:secret@dbhost/erp", "password"},
        {"postgresql://erp@dbhost/erp?password=secret", "password"},
        {"Provider=PostgreSQL;Data Source=\"host=dbhost password=secret\"", "password"},
        {"Provider=SQLite;Data Source=/data/erp.db;Password=secret", "password"},
        {"", "needs a database"},
        {"/data/a.db\n[evil]", "line break"},
    };
    for (const auto& bad : refused) {
        try {
            store.Save({"bad", bad.database});
            ADD_FAILURE() << bad.database << " was saved";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(bad.says), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos);
        }
    }
    for (const char* name : {"", " padded", "a]b"}) {
        EXPECT_THROW(store.Save({name, "/data/erp.db"}), std::invalid_argument) << name;
    }
    ASSERT_EQ(store.Profiles().size(), 1u);
    std::ifstream in(folder_ / "profiles.conf");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text.find("secret"), std::string::npos);
}

TEST_F(Profiles, TheFolderIsClosedToOthersAndOneThatIsALinkIsRefused) {
    fs::create_directories(folder_);
    fs::permissions(folder_, fs::perms::all);
    harness::ProfileStore(folder_).Save({"one", "/data/erp.db"});
    EXPECT_EQ(Mode(folder_), 0700u);

    const fs::path linked = scratch_ / "linked";
    fs::create_directory_symlink(folder_, linked);
    EXPECT_THROW(harness::ProfileStore(linked).Save({"two", "/data/erp.db"}), std::runtime_error);
}

TEST_F(Profiles, TheLastProfileAndChoiceComeBackAndABadLineIsNamed) {
    harness::ProfileStore store(folder_);
    EXPECT_EQ(store.LastProfile(), "");
    EXPECT_EQ(store.LastChoice().verb, "icmo");
    harness::TrackerChoice choice;
    choice.verb = "seorder";
    choice.type = "export";
    choice.numbers = "SEORD000001,SEORD000002";
    store.SetLast("works", choice);
    EXPECT_EQ(store.LastProfile(), "works");
    EXPECT_EQ(store.LastChoice().type, "export");
    EXPECT_EQ(store.LastChoice().numbers, "SEORD000001,SEORD000002");
    store.SetLastProfile("other");
    EXPECT_EQ(store.LastChoice().verb, "seorder") << "the choice stays";

    std::ofstream(folder_ / "profiles.conf") << "[a]\ndatabase=/x.db\nno equals sign\n";
    try {
        store.Profiles();
        ADD_FAILURE() << "a bad line was read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
    }
}

}  // namespace
