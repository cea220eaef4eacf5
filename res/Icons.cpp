#include "res/Icons.h"

#include <QPixmap>
#include <map>

// The pictures are kept as XPM text images; each file defines one array.
namespace {
const std::map<int, const char* const*>& Table() {
    static const std::map<int, const char* const*> table = {};
    return table;
}
}  // namespace

QIcon LoadIconById(int id) {
    auto it = Table().find(id);
    if (it == Table().end()) return QIcon();
    return QIcon(QPixmap(it->second));
}
