// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CAboutDlg.h"

#include <QLabel>
#include <QPushButton>

#include "res/Icons.h"
#include "res/Resource.h"

// Fills a small box of fixed size with a text label, an OK button and an icon. CreateControls does
// the work and places each widget by hand through MapDialogRect instead of a layout, so a change
// to one rectangle moves nothing else. The constructor only hands the dialog id and parent to
// CDialog.
CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(IDD_ABOUTBOX, parent) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

void CAboutDlg::CreateControls() {
    setWindowTitle(QStringLiteral("About Voxhive"));
    QFont dialogFont(QStringLiteral("DejaVu Sans"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(MapDialogRect(0, 0, 217, 42).size());

    auto* text = new QLabel(QStringLiteral("Voxhive Version 1.04"), this);
    text->setTextFormat(Qt::PlainText);
    QRect textRect = MapDialogRect(40, 10, 119, 8);
    // Takes the larger of the mapped size and the label's own hint, so a wide font does not clip
    // the text.
    text->setGeometry(textRect.x(), textRect.y(),
                      std::max(textRect.width(), text->sizeHint().width()),
                      std::max(textRect.height(), text->sizeHint().height()));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(MapDialogRect(178, 7, 32, 14));
    ok->setDefault(true);
    const QString tip = QStringLiteral("Close this box: Enter or Escape");
    ok->setToolTip(tip);
    ok->setAccessibleDescription(tip);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    AddControl(IDOK, ok);

    auto* icon = new QLabel(this);
    icon->setPixmap(LoadIconById(IDI_APP).pixmap(32, 32));
    icon->setGeometry(MapDialogRect(8, 8, 20, 20));
    ok->setFocus();
}
