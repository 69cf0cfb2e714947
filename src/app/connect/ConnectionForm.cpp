#include "app/connect/ConnectionForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/connect/HostField.h"
#include "app/shared/Alerts.h"
#include "app/shared/FaultLine.h"
#include "app/shared/LookStyle.h"
#include "app/shared/Password.h"
#include "app/shared/ScreenText.h"
#include "app/shared/Style.h"
#include "settings/ProcessSettings.h"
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
  FillPort(21);
  MakeRows();
  host->setPlaceholderText(tr("ftp.example.org or an ftp:// address"));
  user->setPlaceholderText(QStringLiteral("anonymous"));
  path->setPlaceholderText(tr("chosen by the server"));
  port->setPlaceholderText(QStringLiteral("21"));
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
  for (int row = 0; row < rows_->rowCount(); ++row) {
    QWidget* name = rows_->itemAt(row, QFormLayout::LabelRole)->widget();
    name->setMinimumHeight(LookStyle::kControlHeight);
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
  password->setPlaceholderText(ToText(ProcessSettings::Get().DfltPass));
  QWidget::showEvent(event);
}

void ConnectionForm::FillTexts(const Shortcut& connection) {
  filled_ = connection;
  if (label != nullptr) label->setText(ToText(connection.label));
  host->setText(ToText(connection.site.host));
  user->setText(ToText(connection.site.user));
  password->SetActualText(connection.site.password);
  path->setText(ToText(connection.site.path));
}

void ConnectionForm::FillMode(const Shortcut& connection) {
  FillPort(connection.site.port);
  passive->setChecked(connection.site.passive);
}

void ConnectionForm::FillPort(std::uint16_t number) {
  const bool usual = number == 21 && !Style::InForce().FillsEmptyFields();
  port->setText(usual ? QString() : QString::number(number));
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
  const std::uint16_t number = port->text().isEmpty() ? 21 : PortFrom(ToBytes(port->text()));
  return {.label = label != nullptr ? EditedBytes(label->text(), filled_.label) : "",
          .site = {.host = EditedBytes(host->text(), filled_.site.host),
                   .port = number,
                   .user = EditedBytes(user->text(), filled_.site.user),
                   .password = password->actualText(),
                   .path = EditedBytes(path->text(), filled_.site.path),
                   .passive = passive->isChecked()}};
}

}  // namespace corvane
