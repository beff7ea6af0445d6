/*
 * Heads a chimney grid from one table of eight captions, which feeds both the grid's hidden row 0
 * and the labels laid out above it.
 */
#include "sections/chimneys/chimney_headings.h"

#include "platform/form.h"
#include "platform/grid.h"

#include <QHeaderView>
#include <QLabel>

namespace chimneys {

namespace {

struct Heading {
    const char* caption;
    int offset;  // from the first label, twips
    int width;
};

const Heading kHeadings[] = {
    {" Chaminé  ", 0, 1275},
    {"      UTM-N       (m)", 1245, 1185},
    {"      UTM-E       (m)", 2415, 1185},
    {"Altitude Chaminé (m)", 3585, 1185},
    {"     Altura          (m)     ", 4725, 1185},
    {"Diâmetro  Interno (m)", 5895, 1185},
    {"    Temperatura       gases (° C) ", 7065, 1500},
    {"  Vazão gases (Nm³/h) ", 8550, 1500},
};

}  // namespace

QList<QLabel*> headChimneyGrid(QWidget* frame, platform::Grid* grid, int left, int top, bool withGases)
{
    QList<QLabel*> labels;
    // Writes columns 0 to 7, so the caller gives the grid its eight columns first.
    for (int i = 0; i < 8; ++i)
        grid->setTextMatrix(0, i, QString::fromUtf8(kHeadings[i].caption));
    grid->horizontalHeader()->hide();
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = QStringLiteral("Label2(%1)").arg(i).toLatin1();
        // Neighbours overlap slightly: with `left` 135, label 0 covers 135 to 1410 and label 1
        // starts at 1380.
        QLabel* label = platform::form::label(frame, name.constData(), QString::fromUtf8(kHeadings[i].caption),
                                              left + kHeadings[i].offset, top, kHeadings[i].width, 450);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        // Hidden labels are built and returned too, so the list has eight entries and index i
        // stays column i.
        label->setVisible(withGases || i < 6);
        labels << label;
    }
    return labels;
}

}  // namespace chimneys
