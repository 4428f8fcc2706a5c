#pragma once

// Helpers of the model tests: a company settings store in a temporary
// database, and a fake of the document editor's services.

#include "model/document_services.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/dates/date_time.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv::model::test {

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("orv-model-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The company settings store "ovconfig" of a fresh data.db.
class SettingsDatabase {
public:
    SettingsDatabase()
        : database_(std::make_unique<store::TSqliteFile>(folder_.Path() / "data.db")),
          settings_(std::make_unique<store::TSqliteBiggerIniFile>(*database_, "ovconfig"))
    {}
    ~SettingsDatabase()
    {
        settings_.reset();
        database_.reset();
    }
    store::TSqliteBiggerIniFile& Settings() { return *settings_; }
    store::TSqliteFile& Database() { return *database_; }

private:
    TempFolder folder_;
    std::unique_ptr<store::TSqliteFile> database_;
    std::unique_ptr<store::TSqliteBiggerIniFile> settings_;
};

// Gives a fixed date for every new document and remembers the kinds asked.
class FakeDocumentServices : public TDocumentServices {
public:
    DateTime NewDocumentDate = util::EncodeDate(2024, 3, 15);
    std::vector<SectionCode> Asked;

    DateTime GetNewDocumentDate(SectionCode kind) override
    {
        Asked.push_back(kind);
        return NewDocumentDate;
    }
};

}  // namespace orv::model::test
