#include "core/text_cleanup.h"

#include "core/errors.h"
#include "platform/masked_edit.h"
#include "platform/number_text.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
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

QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

double Limpar_Numero(QString& valor)
{
    if (trimBlanks(valor) == QStringLiteral(","))
        valor = QString();
    if (valor.isEmpty())
        return 0;
    const auto number = platform::parseRegional(trimBlanks(valor));
    if (!number)
        typeMismatch();
    return *number;
}

QString Retirar_Espacos(QString& valor)
{
    valor.remove(u' ');
    return valor;
}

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

}  // namespace core
