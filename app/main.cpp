#include <QApplication>

#include "ui/CTrainerDlg.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CTrainerDlg dlg;
    g_pMainDlg = &dlg;
    dlg.DoModal();
    return 0;
}
