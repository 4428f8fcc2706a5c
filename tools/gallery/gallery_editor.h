#pragma once

// The stores of a document editor's scene: one database in a temporary
// folder with the kind's header table, its positions table (none for kinds
// without positions), the company settings and the companies; and the
// editor shown at the size of the main window's page.

#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/documents/document_saver.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <optional>

namespace orv::gallery {

struct EditorScene {
    // positionsTable null: the kind keeps no positions.
    EditorScene(const char* headerTable, const char* positionsTable)
        : Database(std::filesystem::path(Folder.path().toStdString()) / "data.db"), Header(Database, headerTable),
          Settings(Database, "ovconfig"), Companies(Database, "adresy")
    {
        if (positionsTable)
            Positions.emplace(Database, positionsTable);
    }

    trade::DocumentStores Stores()
    {
        return {.Database = &Database,
                .Header = &Header,
                .Positions = Positions ? &*Positions : nullptr,
                .Settings = &Settings,
                .Companies = &Companies};
    }

    QTemporaryDir Folder;
    store::TSqliteFile Database;
    store::TSqliteBiggerIniFile Header;
    std::optional<store::TSqliteBiggerIniFile> Positions;
    store::TSqliteBiggerIniFile Settings;
    store::TSqliteBiggerIniFile Companies;
};

// The editor at the size of the main window's page, shown, active and laid
// out.
inline void ShowEditor(QWidget& editor)
{
    editor.resize(1280, 780);
    editor.show();
    editor.activateWindow();
    QApplication::processEvents();
}

}  // namespace orv::gallery
