// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/Icons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <map>

#include "res/Resource.h"

// The pictures are kept as XPM text images, drawn by tools/icons/make_icons.py; each file
// defines one array.
#include "res/icons/app.xpm"
#include "res/icons/app_16.xpm"
#include "res/icons/delete.xpm"
#include "res/icons/delete_16.xpm"
#include "res/icons/delete_on.xpm"
#include "res/icons/play.xpm"
#include "res/icons/play_16.xpm"
#include "res/icons/play_on.xpm"
#include "res/icons/play_on_16.xpm"
#include "res/icons/record.xpm"
#include "res/icons/record_16.xpm"
#include "res/icons/record_on.xpm"
#include "res/icons/record_on_16.xpm"
#include "res/icons/save.xpm"
#include "res/icons/save_16.xpm"
#include "res/icons/save_on.xpm"
#include "res/icons/start.xpm"
#include "res/icons/start_on.xpm"
#include "res/icons/stop.xpm"
#include "res/icons/stop_16.xpm"
#include "res/icons/stop_on.xpm"

namespace {
struct IconImages {
    const char* const* large;
    const char* const* small;  // nullptr when the icon has no 16 x 16 image
};

const std::map<int, IconImages>& Table() {
    static const std::map<int, IconImages> table = {
        {IDI_APP, {app_xpm, app_16_xpm}},
        {IDI_PLAY, {play_xpm, play_16_xpm}},
        {IDI_RECORD, {record_xpm, record_16_xpm}},
        {IDI_RECORD_ON, {record_on_xpm, record_on_16_xpm}},
        {IDI_SAVE, {save_xpm, save_16_xpm}},
        {IDI_STOP, {stop_xpm, stop_16_xpm}},
        {IDI_PLAY_ON, {play_on_xpm, play_on_16_xpm}},
        {IDI_START, {start_xpm, nullptr}},
        {IDI_START_ON, {start_on_xpm, nullptr}},
        {IDI_STOP_ON, {stop_on_xpm, nullptr}},
        {IDI_SAVE_ON, {save_on_xpm, nullptr}},
        {IDI_DELETE_ON, {delete_on_xpm, nullptr}},
        {IDI_DELETE, {delete_xpm, delete_16_xpm}},
    };
    return table;
}
}  // namespace

namespace {
// The application icon beyond its two pixel pictures: drawn from its vector
// picture at the sizes a desktop asks for, so that it is never scaled up from
// 32 pixels. Qt scales a picked size down smoothly.
void AddVectorSizes(QIcon& icon) {
    QSvgRenderer renderer(QStringLiteral(":/voxhive/icons/voxhive.svg"));
    if (!renderer.isValid()) return;
    for (int size : {24, 48, 64, 96, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
}
}  // namespace

QIcon LoadIconById(int id) {
    auto it = Table().find(id);
    if (it == Table().end()) return QIcon();
    QIcon icon;
    icon.addPixmap(QPixmap(it->second.large));
    if (it->second.small) icon.addPixmap(QPixmap(it->second.small));
    if (id == IDI_APP) AddVectorSizes(icon);
    return icon;
}
