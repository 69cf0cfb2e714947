#include "app/connect/ConnectionForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/connect/HostField.h"
#include "app/connect/MoreFields.h"
#include "app/shared/Alerts.h"
#include "app/shared/EncryptionField.h"
#include "app/shared/FaultLine.h"
#include "app/shared/LookStyle.h"
#include "app/shared/Password.h"
#include "app/shared/ScreenText.h"
#include "app/shared/Style.h"
#include "settings/ProcessSettings.h"
#include "sites/SecurityOf.h"
#include "sites/SiteOf.h"
#include "util/PortFrom.h"
#include "util/Url.h"

namespace corvane {
namespace {

constexpr int kPortWidth = 80;

}  // namespace

ConnectionForm::ConnectionForm(Label withLabel, QWidget* parent)
    : QWidget(parent), fault_(new FaultLine(this)), rows_(new QFormLayout(this)) {
  const bool saved = withLabel == Label::With;
  if (saved) label = Prepare(new QLineEdit(this), "Label", tr("Label"));
  host = saved ? new QLineEdit(this) : new HostField(this);
  Prepare(host, "Host", tr("Host"));
  user = Prepare(new QLineEdit(this), "User", tr("Username"));
  password = new Password(this);
  Prepare(password, "password", tr("Password"));
  path = Prepare(new QLineEdit(this), "Path", tr("Path"));
  port = Prepare(new QLineEdit(this), "Port", tr("Port"));
  passive = new QCheckBox(tr("Passive C&onnection"), this);
  passive->setObjectName("Passive");
  passive->setChecked(Style::InForce().PassiveAtFirst());
  encryption = new EncryptionField(this);
  encryption->Choose(SecurityOf(ProcessSettings::Get()));
  security_ = encryption->Chosen();
  FillPort(UsualPort(security_));
  MakeRows();
  host->setPlaceholderText(tr("ftp.example.org or an ftp:// address"));
  user->setPlaceholderText(QStringLiteral("anonymous"));
  path->setPlaceholderText(tr("chosen by the server"));
  SecurityChosen();
  connect(encryption, &QComboBox::currentIndexChanged, this, &ConnectionForm::SecurityChosen);
  connect(fault_, &FaultLine::Changed, this, &ConnectionForm::HeightChanged);
}

void ConnectionForm::MakeRows() {
  port->setFixedWidth(kPortWidth);
  auto* portRow = new QHBoxLayout;
  portRow->setSpacing(16);
  portRow->addWidget(port);
  portRow->addWidget(passive);
  portRow->addStretch();
  auto* portLabel = new QLabel(tr("Po&rt:"), this);
  portLabel->setBuddy(port);
  rows_->setContentsMargins({});
  rows_->setHorizontalSpacing(12);
  rows_->setVerticalSpacing(8);
  rows_->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  if (label != nullptr) rows_->addRow(tr("&Label:"), label);
  rows_->addRow(tr("&Host:"), host);
  rows_->addRow(tr("&Username:"), user);
  rows_->addRow(tr("&Password:"), password);
  rows_->addRow(tr("Pa&th:"), path);
  rows_->addRow(portLabel, portRow);
  rows_->addRow(tr("Encr&yption:"), encryption);
  if (label != nullptr) {
    more_ = new MoreFields(*rows_, this);
    connect(more_, &MoreFields::HeightChanged, this, &ConnectionForm::HeightChanged);
  }
  for (int row = 0; row < rows_->rowCount(); ++row) {
    const QLayoutItem* name = rows_->itemAt(row, QFormLayout::LabelRole);
    if (name != nullptr) name->widget()->setMinimumHeight(LookStyle::kControlHeight);
  }
}

QLineEdit* ConnectionForm::Prepare(QLineEdit* field, const char* name, const QString& accessible) {
  field->setObjectName(name);
  field->setAccessibleName(accessible);
  connect(field, &QLineEdit::returnPressed, this, &ConnectionForm::returnPressed);
  connect(field, &QLineEdit::textChanged, fault_, &FaultLine::Clear);
  return field;
}

void ConnectionForm::showEvent(QShowEvent* event) {
  ShowPasswordHint();
  QWidget::showEvent(event);
}

void ConnectionForm::ShowPasswordHint() {
  const Site& site = filled_.site;
  password->setPlaceholderText(site.keptPassword   ? tr("kept in the keyring")
                               : site.asksPassword ? tr("asked for each time")
                                                   : ToText(ProcessSettings::Get().DfltPass));
}

void ConnectionForm::FillTexts(const Shortcut& connection) {
  filled_ = connection;
  if (label != nullptr) label->setText(ToText(connection.label));
  host->setText(ToText(connection.site.host));
  user->setText(ToText(connection.site.user));
  password->SetActualText(connection.site.password);
  ShowPasswordHint();
  path->setText(ToText(connection.site.path));
  if (more_ != nullptr) more_->Fill(connection.site);
}

void ConnectionForm::FillMode(const Shortcut& connection) {
  encryption->Choose(connection.site.security);
  FillPort(connection.site.port);
  passive->setChecked(connection.site.passive);
}

void ConnectionForm::FillPort(std::uint16_t number) {
  const bool usual =
      number == UsualPort(encryption->Chosen()) && !Style::InForce().FillsEmptyFields();
  port->setText(usual ? QString() : QString::number(number));
}

void ConnectionForm::FillSecurity(const Url& address) {
  if (address.scheme != Url::Scheme::Ftp) encryption->Choose(SiteOf(address).security);
}

// A port that stands there because it is usual does not outlive what it is usual for.
void ConnectionForm::SecurityChosen() {
  const QString before = QString::number(UsualPort(security_));
  security_ = encryption->Chosen();
  port->setPlaceholderText(QString::number(UsualPort(security_)));
  if (port->text() == before) FillPort(UsualPort(security_));
}

bool ConnectionForm::TakeAddress() {
  fault_->Clear();
  if (host->text().trimmed().isEmpty()) {
    return Refuse(host, tr("Please enter the address of the server."));
  }
  const auto url = Url::ReadAddress(ToBytes(host->text()));
  if (!url.has_value()) {
    return Refuse(host, tr("This address cannot be read. Write it like ftp.example.org, "
                           "ftp.example.org:2121 or ftp://user:password@host:port/path."));
  }
  // A host that says nothing else keeps the bytes with which it was filled.
  if (const QString text = ToText(url->host); text != host->text()) host->setText(text);
  if (!url->user.empty()) user->setText(ToText(url->user));
  if (!url->password.empty()) password->SetActualText(url->password);
  if (!url->path.empty()) path->setText(ToText(url->path));
  FillSecurity(*url);
  if (url->port.has_value()) FillPort(*url->port);
  if (Entered().site.port != 0) return true;
  return Refuse(port, tr("The port has to be a number from 1 to 65535."));
}

bool ConnectionForm::Refuse(QLineEdit* field, const QString& text) {
  if (Style::InForce().AlertsOfFaults()) {
    field->setFocus();
    Alerts::Show(window(), {.title = tr("Warning!"), .text = text});
    return false;
  }
  fault_->Say(*rows_, *field, text);
  return false;
}

Shortcut ConnectionForm::Entered() const {
  const Security security = encryption->Chosen();
  const bool usual = port->text().isEmpty();
  // What no field shows stays with the server that it belongs to.
  const bool same = label != nullptr || host->text() == ToText(filled_.site.host);
  Shortcut entered = same ? filled_ : Shortcut();
  entered.label = label != nullptr ? EditedBytes(label->text(), filled_.label) : "";
  Site& site = entered.site;
  site.host = EditedBytes(host->text(), filled_.site.host);
  site.port = usual ? UsualPort(security) : PortFrom(ToBytes(port->text()));
  site.user = EditedBytes(user->text(), filled_.site.user);
  site.password = password->actualText();
  site.path = EditedBytes(path->text(), filled_.site.path);
  site.passive = passive->isChecked();
  site.security = security;
  if (more_ != nullptr) more_->Put(site);
  return entered;
}

}  // namespace corvane
