#include "app/connect/StartWin.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <utility>

#include "app/connect/ConnectHost.h"
#include "app/connect/ConnectionForm.h"
#include "app/connect/Password.h"
#include "app/connect/ShortcutField.h"
#include "app/shared/Alerts.h"
#include "app/shared/Frames.h"
#include "app/shared/OpenMessage.h"
#include "app/shared/ScreenText.h"
#include "app/shared/Shown.h"
#include "app/shared/Style.h"
#include "settings/ProcessSettings.h"
#include "sites/ShortcutStore.h"
#include "sites/SiteOf.h"
#include "util/Url.h"

namespace corvane {
StartWin::StartWin(ConnectHost& app, const QRect& frame) : app_(app) {
  setWindowTitle(tr("Corvane"));
  MakeViews();
  setGeometry(frame);
}

StartWin::~StartWin() {
  qApp->disconnect(this);
  Frames::Keep(kMainFrame, *this);
}

void StartWin::Init() {
  MakeMenus();
  ReadShortcuts();
}

void StartWin::MessageReceived(const Message& message) {
  switch (message.what) {
    case "CNNT"_what: Connect(); break;
    case "PASS"_what: passive_ = form_->passive->isChecked(); break;
    case "ZBOX"_what: ChooseShortcut(message.FindInt32("index").value_or(-1)); break;
    case "REDO"_what: ReadShortcuts(); break;
    case "SHST"_what: app_.ShowShortcuts(); break;
    case "SHPF"_what: app_.ShowPreferences(); break;
    case "COPY"_what: Copy(); break;
    case "PSTE"_what: Paste(); break;
    default: break;
  }
}

void StartWin::Connect() {
  if (!TakeUrlFromHost()) {
    Alerts::Show(this, {.title = tr("Warning!"),
                        .text = tr("This address cannot be read."),
                        .detail = "ftp://user:password@host:port/path"});
    return;
  }
  if (form_->host->text().isEmpty()) {
    Alerts::Show(this,
                 {.title = tr("Warning!"), .text = tr("Please enter the address of the server.")});
    return;
  }
  if (form_->Entered().site.port == 0) {
    Alerts::Show(this, {.title = tr("Warning!"),
                        .text = tr("The port has to be a number from 1 to 65535.")});
    form_->port->setFocus();
    return;
  }
  if (form_->user->text().isEmpty()) form_->user->setText(QStringLiteral("anonymous"));
  if (form_->password->text().isEmpty()) {
    form_->password->SetActualText(ProcessSettings::Get().DfltPass, Style::InForce().ExtraStars());
  }
  Site to = form_->Entered().site;
  to.passive = passive_;
  app_.PostMessage(OpenMessage(to));
}

void StartWin::ReadShortcuts() {
  const ShortcutStore::List list = ShortcutStore::ReadForMenu();
  shortcuts_->Fill(list.shortcuts);
  if (list.failure.IsEmpty()) return;
  Alerts::Show(this, {.title = tr("Warning!"),
                      .text = tr("The shortcuts could not be read."),
                      .detail = Shown(list.failure)});
}

void StartWin::ChooseShortcut(std::int32_t index) {
  const auto shortcut = ShortcutStore::Read(index);
  form_->FillTexts(shortcut.value_or(Shortcut()));
  if (shortcut.has_value()) form_->FillMode(*shortcut);
}

// False when the text is no URL.
bool StartWin::PasteUrl(std::string_view text) {
  // What stands behind a line's end belongs to something else.
  const auto url = Url::Read(text.substr(0, text.find_first_of("\r\n")));
  if (!url.has_value()) return false;
  form_->FillTexts({.site = SiteOf(*url)});
  if (url->port.has_value()) form_->port->setText(QString::number(*url->port));
  return true;
}

// A URL that was written into the host's field fills the others as far as it goes. False for one
// that cannot be read.
bool StartWin::TakeUrlFromHost() {
  const std::string host = ToBytes(form_->host->text());
  const auto url = Url::Read(host);
  if (!url.has_value()) return !Url::IsMeant(host);
  form_->host->setText(ToText(url->host));
  if (!url->user.empty()) form_->user->setText(ToText(url->user));
  if (!url->password.empty()) form_->password->SetActualText(url->password);
  if (!url->path.empty()) form_->path->setText(ToText(url->path));
  if (url->port.has_value()) form_->port->setText(QString::number(*url->port));
  return true;
}

void StartWin::Copy() {
  if (!field_.isNull()) field_->copy();
}

void StartWin::Paste() {
  if (field_.isNull()) return;
  const std::string clipboardText = ToBytes(QApplication::clipboard()->text());
  if (PasteUrl(clipboardText)) return;
  if (field_ == form_->password) {
    form_->password->PasteFrom(QClipboard::Clipboard);
  } else {
    field_->paste();
  }
}

void StartWin::closeEvent(QCloseEvent* event) {
  event->ignore();
  app_.QuitRequested();
}

}  // namespace corvane
