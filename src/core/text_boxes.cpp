#include "core/text_boxes.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/text_cleanup.h"
#include "platform/dialogs.h"
#include "platform/masked_edit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextEdit>

namespace core {

namespace {

QWidget* screenOrActive(QWidget* screen)
{
    return screen ? screen : QApplication::activeWindow();
}

// The text boxes of a screen: line edits of their own (not the edit part of
// a combo or spin box, not a masked box) and multi-line boxes.
QList<QLineEdit*> lineBoxes(QWidget* screen)
{
    QList<QLineEdit*> boxes;
    for (QLineEdit* e : screen->findChildren<QLineEdit*>()) {
        if (qobject_cast<platform::MaskedEdit*>(e) || qobject_cast<QComboBox*>(e->parent()) ||
            qobject_cast<QAbstractSpinBox*>(e->parent()))
            continue;
        boxes << e;
    }
    return boxes;
}

QList<QTextEdit*> textAreas(QWidget* screen)
{
    QList<QTextEdit*> areas;
    for (QTextEdit* e : screen->findChildren<QTextEdit*>())
        if (!qobject_cast<QTextBrowser*>(e))
            areas << e;
    return areas;
}

QString withBackquotes(QString text)
{
    return text.replace(u'\'', u'`');
}

QString templateOf(const QLineEdit* txt)
{
    return txt->property("Tag").toString();
}

}  // namespace

void Limpar_Textos(QWidget* screen)
{
    screen = screenOrActive(screen);
    if (!screen)
        return;
    for (QLineEdit* e : lineBoxes(screen))
        e->clear();
    for (QPlainTextEdit* e : screen->findChildren<QPlainTextEdit*>())
        e->clear();
    for (QTextEdit* e : textAreas(screen))
        e->clear();
    for (QComboBox* c : screen->findChildren<QComboBox*>()) {
        if (c->objectName() == QLatin1String("txtdetapa"))
            continue;
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->clearEditText();
    }
}

void Retirar_Caracter(QWidget* screen)
{
    screen = screenOrActive(screen);
    if (!screen)
        return;
    for (QLineEdit* e : lineBoxes(screen))
        if (e->text().contains(u'\''))
            e->setText(withBackquotes(e->text()));
    for (QPlainTextEdit* e : screen->findChildren<QPlainTextEdit*>())
        if (e->toPlainText().contains(u'\''))
            e->setPlainText(withBackquotes(e->toPlainText()));
    for (QTextEdit* e : textAreas(screen))
        if (e->toPlainText().contains(u'\''))
            e->setPlainText(withBackquotes(e->toPlainText()));
}

void Analisar_Mascara(QLineEdit* txt)
{
    QString literals;
    for (const QChar c : templateOf(txt))
        if (c != u'@')
            literals += c;
    QString text = txt->text();
    // Each literal gets one pass over the text as long as it was when the
    // pass began; the character that moves into a removed place is not
    // looked at again in that pass.
    for (const QChar literal : literals) {
        const qsizetype length = text.size();
        for (qsizetype i = 0; i < length; ++i)
            if (i < text.size() && text[i] == literal)
                text.remove(i, 1);
    }
    txt->setText(text);
}

QString semLiterais(const QLineEdit* txt)
{
    QString text = txt->text();
    for (const QChar c : templateOf(txt))
        if (c != u'@')
            text.remove(c);
    return text;
}

void Formatar_Mascara(QLineEdit* txt)
{
    const QString pattern = templateOf(txt);
    const QString text = semLiterais(txt);
    const qsizetype positions = pattern.count(u'@');
    // The characters fill the positions from the right; any beyond the
    // positions are kept in front, so nothing typed is lost.
    const qsizetype extra = qMax<qsizetype>(0, text.size() - positions);
    QString formatted = text.left(extra);
    qsizetype next = extra - (positions - (text.size() - extra));
    for (const QChar c : pattern) {
        if (c != u'@') {
            formatted += c;
            continue;
        }
        formatted += next >= extra && next < text.size() ? text[next] : QChar(u' ');
        ++next;
    }
    formatted = trimBlanks(formatted);
    txt->setMaxLength(int(qMax(pattern.size(), formatted.size())));
    txt->setText(formatted);
}

bool Limitar_CasasDecimais(Context& ctx, QLineEdit* txt, qint16 casas)
{
    const QString text = txt->text();
    const qsizetype p = text.indexOf(u',');
    if (p < 0 || text.size() - p - 1 <= casas)
        return false;
    ctx.dialogs->msgBox(QStringLiteral("Digitar apenas ") + QString::number(casas) + QStringLiteral(" casas decimais"),
                        platform::Buttons::Ok, platform::Icon::Critical, platform::kProgramTitle);
    // The Backspace comes after the change is over, as a typed key would; it
    // goes to this box, never to another one that has taken the focus.
    QCoreApplication::postEvent(txt, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
    QCoreApplication::postEvent(txt, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier));
    return true;
}

void decimalEntry(Context& ctx, QLineEdit* txt, const DecimalOptions& options)
{
    switch (options.keys) {
    case DecimalKeys::Decimal:
        onKeyPress(txt, [txt](qint16& key) { Tecla_Decimal(key, txt->text()); });
        break;
    case DecimalKeys::DecimalComma:
        onKeyPress(txt, [txt](qint16& key) { Tecla_Decimal_Virgula(key, txt->text()); });
        break;
    case DecimalKeys::Own:
        break;
    }
    const auto check = [&ctx, txt, places = options.places, checking = options.checking, after = options.after] {
        if (checking && !checking())
            return;
        handled(ctx, [&] {
            const bool refused = Limitar_CasasDecimais(ctx, txt, places);
            if (after)
                after(refused);
        });
    };
    if (options.check == DecimalCheck::WhenTyped)
        QObject::connect(txt, &QLineEdit::textEdited, txt, check);
    else
        QObject::connect(txt, &QLineEdit::textChanged, txt, check);
}

void decimalEntry(Context& ctx, QLineEdit* txt, qint16 casas)
{
    decimalEntry(ctx, txt, {.places = casas, .keys = DecimalKeys::DecimalComma, .check = DecimalCheck::WhenTyped});
}

}  // namespace core
