/*
 * Plain functions that turn typed text, page tables and key events into numbers, with no state but
 * the constant caption list. They do not call one another; connectKeys takes its code from
 * virtualKey and hands it to padrao_tecla. Text or keys that cannot be read give 0 or an empty
 * optional.
 */
#include "report/viewer/viewer_rules.h"

#include "platform/number_text.h"

#include <QKeyEvent>

namespace report::viewer_rules {

const QStringList& sectionCaptions()
{
    static const QStringList captions{
        QStringLiteral("Informações Cadastrais"),
        QStringLiteral("Chaminés"),
        QStringLiteral("Unidades"),
        QStringLiteral("Balanço Hídrico"),
        QStringLiteral("Captações e Lançamentos - Resumo"),
        QStringLiteral("Fontes de Poluição do Ar Chaminés"),
        QStringLiteral("Monitoramento"),
        QStringLiteral("Monitoram. de Emissões de Poluentes"),
        QStringLiteral("Entrega do QDX"),
        QStringLiteral("Matéria Prima"),
        QStringLiteral("Produtos"),
        QStringLiteral("Etapas do processo"),
        QStringLiteral("Máquinas e Equipamentos"),
        QStringLiteral("Combustível"),
        QStringLiteral("Fontes de Poluição do Ar"),
        QStringLiteral("Fontes de Poluição da Água"),
        QStringLiteral("Resíduo"),
    };
    return captions;
}

QString rodape(int position, const QString& npag)
{
    if (position == 0)
        return QStringLiteral(" ");
    return QStringLiteral("&b ") + QString::number(position) + QStringLiteral(" / ") + npag +
           QString(12, QChar(0x00A0));
}

qint64 unitOf(const QString& item)
{
    int i = 0;
    while (i < item.size() && item.at(i) == u' ')
        ++i;
    qint64 value = 0;
    bool any = false;
    // The bound on value ends the loop at twelve significant digits at most, well inside the range
    // of qint64.
    while (i < item.size() && item.at(i).isDigit() && value < 100000000000LL) {
        value = value * 10 + item.at(i).digitValue();
        any = true;
        ++i;
    }
    return any ? value : 0;
}

std::optional<int> pageAnswer(const QString& answer)
{
    const std::optional<double> number = platform::parseRegional(answer);
    if (!number || *number < 0 || *number > 32767)
        return std::nullopt;
    return int(platform::roundHalfEven(*number));
}

std::pair<int, int> declarationRange(const SectionTables& tables, int section, const QList<qint64>& units,
                                     int count)
{
    // In row 0 section s is found at index s + 1, whereas a unit's first page is at index 0 of the
    // unit's own row.
    auto start = [&](int s) { return int(tables.pagina_secao[0][s + 1]); };
    // The report's parts in the order they are built, each by its first page.
    QList<int> order;
    for (int s = 0; s <= 2; ++s)
        order << start(s);
    for (qint64 u : units)
        if (u >= 1 && u < SectionTables::kUnits)
            order << int(tables.pagina_secao[u][0]);
    // Taken before sections 3 to 8 are appended, while order holds three sections and the units:
    // with two units, section 4 lies at 5 + (4 - 3) = 6.
    const int sectionAt = section <= 2 ? section : int(order.size()) + (section - 3);
    for (int s = 3; s <= 8; ++s)
        order << start(s);
    // The count closes the list, so that section 8 also has a next entry to end at.
    order << count;
    const int first = order.at(sectionAt);
    const int end = order.at(sectionAt + 1);
    return {first, std::max(first, std::min(end, count))};
}

int virtualKey(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    // Keypad 4 gives 96 + 4 = 100. With Num Lock off it arrives as Key_Left and gives 37, which is
    // no shortcut.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (keypad ? 96 : 48) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    switch (key) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_F4: return 115;
    default: return 0;
    }
}

}  // namespace report::viewer_rules
