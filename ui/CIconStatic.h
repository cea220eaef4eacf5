#pragma once
// A static icon control: shows one picture at its own size and takes no mouse
// input, so the dialog's own handlers see the clicks over it.

#include <QLabel>

class CIconStatic : public QLabel {
    Q_OBJECT
public:
    explicit CIconStatic(QWidget* parent = nullptr);

    void SetIcon(int iconId);
    int IconId() const { return m_nIconId; }

private:
    int m_nIconId = 0;
};
