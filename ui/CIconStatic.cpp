#include "ui/CIconStatic.h"

#include "res/Icons.h"

CIconStatic::CIconStatic(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CIconStatic::SetIcon(int iconId) {
    m_nIconId = iconId;
    QIcon icon = LoadIconById(iconId);
    setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(32, 32));
}
