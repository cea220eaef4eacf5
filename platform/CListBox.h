#pragma once
// Wrapper over a QListWidget with the item operations the program uses.

#include <string>

class QListWidget;
class QWidget;

class CListBox {
public:
    void Attach(QWidget* control);
    bool IsAttached() const { return m_pList != nullptr; }
    QListWidget* Control() const { return m_pList; }

    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);  // -1 appends
    int DeleteString(int index);
    int GetCount() const;
    std::string GetText(int index) const;
    void ResetContent();

private:
    QListWidget* m_pList = nullptr;
};
