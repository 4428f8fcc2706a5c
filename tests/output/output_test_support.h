#pragma once

// What the output tests share: a renderer host that records what the user
// would be told, and the folders of the factory templates and fixtures.

#include "../common/test_env.h"
#include "output/render/print_renderer.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv::test {

class RecordingRendererHost : public output::PrintRendererHost {
public:
    explicit RecordingRendererHost(std::filesystem::path tempFolder) : tempFolder_(std::move(tempFolder)) {}

    void ShowInformation(const std::string& text) override { messages.push_back(text); }
    std::filesystem::path MakeTempFileName(const std::string& extension) override
    {
        const std::filesystem::path file = tempFolder_ / ("orvanta~" + std::to_string(++made_) + extension);
        std::ofstream(file).flush();
        return file;
    }
    std::filesystem::path TempFolder() const override { return tempFolder_; }
    void DeleteAtExit(const std::filesystem::path& file) override { deleteAtExit.push_back(file); }
    void GoToEditorPosition(int line, int column) override { editorPosition = {line, column}; }
    std::optional<std::string> SeriesDocumentXml() const override { return seriesXml; }
    bool CopyFlag() const override { return copy; }
    output::PrintFooterState FooterState() const override { return footer; }

    std::vector<std::string> messages;
    std::vector<std::filesystem::path> deleteAtExit;
    std::optional<std::pair<int, int>> editorPosition;
    std::optional<std::string> seriesXml;
    bool copy = false;
    // Off unless a test turns it on: most tests compare the sheet's own HTML.
    output::PrintFooterState footer{.FooterOff = true};

private:
    std::filesystem::path tempFolder_;
    int made_ = 0;
};

inline void WriteTextFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The factory print templates of the checkout.
inline std::filesystem::path FactoryTemplatesFolder()
{
    return std::filesystem::path(ORV_SOURCE_DIR) / "defaults" / "szablony";
}

// The hand-made print XML of the sheets' tests.
inline std::filesystem::path SheetFixture(const std::string& name)
{
    return std::filesystem::path(ORV_TEST_DATA_DIR) / "sheets" / (name + ".xml");
}

}  // namespace orv::test
