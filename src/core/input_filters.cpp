#include "core/input_filters.h"

#include "core/context.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace core {

namespace {

constexpr qint16 kBackspace = 8;
constexpr qint16 kEnter = 13;
constexpr qint16 kComma = 44;
constexpr qint16 kApostrophe = 39;
constexpr qint16 kBackquote = 96;

bool isDigit(qint16 k)
{
    return k >= '0' && k <= '9';
}

qint16 countOf(const QString& valor, QChar a, QChar b)
{
    qint16 n = 0;
    for (const QChar c : valor)
        if (c == a || c == b)
            ++n;
    return n;
}

}  // namespace

void Somente_Numeros(qint16& KeyAscii)
{
    if (!isDigit(KeyAscii) && KeyAscii != kBackspace && KeyAscii != kEnter)
        KeyAscii = 0;
}

void Somente_Numeros_Virgula(qint16& KeyAscii)
{
    if (!isDigit(KeyAscii) && KeyAscii != kBackspace && KeyAscii != kComma)
        KeyAscii = 0;
}

void Troca_Apostrofo(qint16& KeyAscii)
{
    if (KeyAscii == kApostrophe)
        KeyAscii = kBackquote;
}

void Limitar_CasasDecimais(Context& ctx, QLineEdit* txt, qint16 casas)
{
    const QString text = txt->text();
    const qsizetype p = text.indexOf(u',');
    if (p < 0 || text.size() - p - 1 <= casas)
        return;
    ctx.dialogs->msgBox(QStringLiteral("Digitar apenas ") + QString::number(casas) + QStringLiteral(" casas decimais"),
                        platform::Buttons::Ok, platform::Icon::Critical, platform::kProgramTitle);
    // The Backspace comes after the change is over, as a typed key would; it
    // goes to this box, never to another one that has taken the focus.
    QCoreApplication::postEvent(txt, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
    QCoreApplication::postEvent(txt, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier));
}

void Verificar_Separador(Context& ctx, const QString& valor)
{
    const qint16 n = Contar_Separadores(valor);
    ctx.gQtdSeparador = n;
    if (n > 1)
        ctx.dialogs->msgBox(QStringLiteral("Preenchimento Incorreto"), platform::Buttons::Ok, platform::Icon::None);
}

qint16 Contar_Separadores(const QString& valor)
{
    return countOf(valor, u',', u'.');
}

qint16 Contar_Pontos(const QString& valor)
{
    return countOf(valor, u'.', u'/');
}

}  // namespace core
