/*
 * Builds two pages whose controls mostly do not fit the generic option rows, so their state moves
 * through callbacks set in the constructors. The shop page has a load and save pair around a
 * password object, a check list and fixed setting keys. The network page loads through optional
 * service functions and hands its values over in the close check instead of a save callback. The
 * callbacks capture plain pointers to widgets that Qt's parent chain keeps alive as long as the
 * page.
 */
#include "shell/settings/network_pages.h"

#include "controls/buttons/fit_button.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "shell/settings/option_rows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::FromQString;
using controls::ToQString;
using model::SectionCode;

// Only the address is bound to the option rows; the password, the two moments of synchronising and
// the document kind are handled by load_ and save_ below.
LunexaPage::LunexaPage(const DetailPageArgs& args) : DetailPage(args)
{
    // The marketplace client of the online part reads these keys and the
    // password (through LunexaPassword).
    auto* address = rows_.AddText(this, layout_, {"cbAdresSklepu", "&Adres sklepu:", "lunexa", "adres", ""});
    auto* password = new QLineEdit(this);
    password->setObjectName("edHasloAdministracyjne");
    password->setEchoMode(QLineEdit::Password);
    password->setMinimumWidth(240);
    layout_->addWidget(LabelledRow(this, "&Hasło administracyjne:"_w, password));
    password->setMinimumHeight(address->sizeHint().height());
    auto* label = new QLabel(ToQString("&Synchronizuj przy:"), this);
    label->setObjectName("lbSynchronizujPrzy");
    controls::KeepTextRoom(label);
    layout_->addWidget(label);
    auto* when = new QListWidget(this);
    when->setObjectName("lxSynchronizujPrzy");
    label->setBuddy(when);
    // The order of these items is tied to the keys array below: row 0 belongs to "uruchomienie"
    // and row 1 to "zamkniecie". The literals are UTF-8, while ToQString is given Windows-1250
    // text here, hence the conversion.
    for (const char* item : {"Uruchomieniu programu", "Zamknięciu programu"}) {
        auto* row = new QListWidgetItem(ToQString(platform::Utf8ToWin1250(item)), when);
        // The flag only permits ticking; the box itself appears once a check state is set, which
        // load_ does.
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    }
    // Room for exactly two rows: with a row of 17 pixels and a frame of 1 this gives 34 + 2 + 4 =
    // 40. The items must already be there, since Qt has no height hint for a missing row.
    when->setMaximumHeight(when->sizeHintForRow(0) * 2 + 2 * when->frameWidth() + 4);
    layout_->addWidget(when);
    auto* kind = new controls::TMyComboBox(this);
    kind->setObjectName("cbNoweZamowieniaJako");
    kind->AddItem(model::DocumentKindName(SectionCode::kDeliveryNote, model::kNominative));
    layout_->addWidget(LabelledRow(this, "&Nowe zamówienia jako:"_w, kind));
    // Shared ownership keeps this object alive after the constructor ends, as both callbacks use
    // it.
    auto secret = std::make_shared<LunexaPassword>(env_.Secrets, env_.CompanyFolder);
    const std::array<const char*, 2> keys = {"uruchomienie", "zamkniecie"};
    // A key that is absent counts as true, so both moments are ticked until the user clears one.
    load_ = [this, password, when, kind, secret, keys] {
        password->setText(ToQString(secret->Read(env_.Settings)));
        for (int i = 0; i < 2; ++i)
            when->item(i)->setCheckState(
                env_.Settings.ReadBool("lunexa", keys[static_cast<size_t>(i)], true) ? Qt::Checked : Qt::Unchecked);
        // The one choice is the delivery note (kind 3).
        kind->SetItemIndex(0);
    };
    // An Error from writing the password is shown and then passed over, so the remaining settings
    // are still saved. The default true given for the two moments has to agree with the one used
    // in load_.
    save_ = [this, password, when, secret, keys] {
        try {
            secret->Write(FromQString(password->text()));
        } catch (const Error& error) {
            env_.Prompts.Show(error.what(), util::PromptKind::kError, util::PromptButtons::kOk);
        }
        for (int i = 0; i < 2; ++i)
            env_.Settings.WriteBoolDefault("lunexa", keys[static_cast<size_t>(i)],
                                           when->item(i)->checkState() == Qt::Checked, true);
        env_.Settings.WriteIntegerDefault("lunexa", "zamowienia", model::ToInt(SectionCode::kDeliveryNote), 3);
        // Set on each save, whether or not a value on the page changed.
        env_.Settings.WriteBool("lunexa", "odswiez", true);
    };
}

NetworkPage::NetworkPage(const DetailPageArgs& args) : DetailPage(args)
{
    auto* count = new controls::TMyCalc(this);
    count->setObjectName("edSiecLiczba");
    count->SetDecimalPlaces(0);
    count->SetDisplayFormat("0");
    count->setMinimumWidth(110);
    layout_->addWidget(LabelledRow(this, "&Liczba komputerów w sieci:"_w, count));
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* folder = new QLineEdit(row);
    folder->setObjectName("cbSiecFolder");
    folder->setMinimumWidth(280);
    auto* browse = new controls::TFitButton("&Przeglądaj"_w, row);
    browse->setObjectName("btnSiecFolder");
    h->addWidget(LabelledRow(row, "&Wspólny folder sieciowy:"_w, folder), 1);
    h->addWidget(browse, 0, Qt::AlignBottom);
    layout_->addWidget(row);
    // Keeps the count within 1 to 100, so 0 becomes 1 and 250 becomes 100. The enabling below and
    // the close check share it and cannot disagree about the number.
    auto number = [count] { return std::clamp(count->ValueInt(), 1, 100); };
    // One computer needs no shared folder, so both controls are enabled from 2 upwards. The host
    // is told each time because the button Enter triggers depends on whether browse is enabled.
    auto follow = [this, number, folder, browse] {
        const bool shared = number() > 1;
        folder->setEnabled(shared);
        browse->setEnabled(shared);
        host_.EnterDefaultChanged();
    };
    // Enter in the count opens the folder choice while there is one.
    enterDefault_ = {.Field = count,
                     .Button = [this, browse] { return browse->isEnabled() ? browse : host_.OkButton(); }};
    connect(count, &controls::TMyCalc::changed, this, follow);
    // A folder chooser supplied by the services takes precedence over Qt's dialog. An empty result
    // means the choice was cancelled, and the typed folder then stays.
    connect(browse, &QPushButton::clicked, this, [this, folder] {
        const std::filesystem::path start = platform::Win1250ToPath(FromQString(folder->text()));
        std::optional<std::filesystem::path> chosen;
        if (env_.Services.ChooseFolder)
            chosen = env_.Services.ChooseFolder(start);
        else {
            const QString dir =
                QFileDialog::getExistingDirectory(this, QString(), QString::fromStdString(start.string()));
            if (!dir.isEmpty())
                chosen = std::filesystem::path(dir.toStdString());
        }
        if (chosen)
            folder->setText(ToQString(platform::PathToWin1250(*chosen)));
    });
    // Without the reading service a default-constructed setting is shown. The final call to follow
    // sets the enabled state even if filling the count raises no change signal.
    load_ = [this, count, folder, follow] {
        const NetworkFolderSetting setting =
            env_.Services.ReadNetworkFolder ? env_.Services.ReadNetworkFolder() : NetworkFolderSetting{};
        count->SetValueInt(std::clamp(setting.Count, 1, 100));
        folder->setText(ToQString(setting.Folder));
        follow();
    };
    // The setting is handed over before the access test, because that test takes no folder as an
    // argument. The question about an empty folder is asked only from 2 computers upwards.
    closeCheck_ = [this, number, folder] {
        const NetworkFolderSetting setting{.Count = number(), .Folder = FromQString(folder->text())};
        if (env_.Services.ApplyNetworkFolder)
            env_.Services.ApplyNetworkFolder(setting);
        if (setting.Count >= 2 && setting.Folder.empty())
            return host_.ConfirmAnyway("Nie podano folderu.");
        // Three outcomes are possible: reachable, unreachable and no answer. Only a definite false
        // asks the user; a missing service or an empty result lets the page close.
        const std::optional<bool> access =
            env_.Services.TestNetworkFolder ? env_.Services.TestNetworkFolder() : std::nullopt;
        if (access && !*access)
            return host_.ConfirmAnyway("Nie udało się uzyskać dostępu do podanego folderu."_w);
        return true;
    };
}

}  // namespace orv::shell
