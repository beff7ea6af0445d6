/*
 * Builds HTML pages from templates and writes them as numbered files. Fields and cells wait in
 * slot stores until monta_pagina joins the templates, puts fields and then tables in front of
 * their markers, and empties the stores. The text then goes one of three ways: into the collected
 * rows while a long table is active, through pagina_tabela once it has ended, or straight to
 * writePage. The steps share texto_pagina_, so their order matters.
 */
#include "report/engine/mdu_imprime.h"

#include "core/errors.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "report/engine/long_table.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace report {

namespace {

const QString kOpening = QStringLiteral("<!--imp nome=\"");
const QString kClosing = QStringLiteral("\"-->");
const QString kCrLf = QStringLiteral("\r\n");
const QString kNbsp = QStringLiteral("&nbsp;");

// The long table's markers are searched for with this exact text, so the case of their names
// counts, unlike in troca_marca.
QString marker(const QString& name)
{
    return kOpening + name + kClosing;
}

// Blanks off both ends, in place: what trimBlanks gives, without a copy
// when there are none.
void trimInPlace(QString& text)
{
    qsizetype to = text.size();
    while (to > 0 && text.at(to - 1) == u' ')
        --to;
    text.truncate(to);
    qsizetype from = 0;
    while (from < to && text.at(from) == u' ')
        ++from;
    if (from > 0)
        text.remove(0, from);
}

// How many columns a cell's attribute text makes it span: its colspan,
// quoted or not; 1 without one.
int spanOf(const QString& attribute)
{
    static const QRegularExpression colspan(QStringLiteral(R"(colspan\s*=\s*["']?(\d+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = colspan.match(attribute);
    // colspan='3' gives 3; colspan=0, or a number too large for int, which toInt turns into 0,
    // counts as 1.
    return m.hasMatch() ? qMax(1, m.captured(1).toInt()) : 1;
}

[[noreturn]] void outOfRange()
{
    throw core::ProgramError(9, QStringLiteral("Subscrito fora do intervalo"));
}

[[noreturn]] void damaged(const QString& what)
{
    throw core::ProgramError(5, QStringLiteral("Modelo de página danificado: ") + what);
}

}  // namespace

QString templatePath(const QString& name)
{
    if (name.startsWith(u':') || QDir::isAbsolutePath(name))
        return name;
    QString file = name;
    while (file.startsWith(u'\\') || file.startsWith(u'/'))
        file.remove(0, 1);
    return QStringLiteral(":/templates/report/") + file;
}

mdu_imprime::mdu_imprime(PageOutput& output, platform::Dialogs& dialogs) : output_(output), dialogs_(dialogs)
{
}

// ---- fields

void mdu_imprime::setField(const QString& nome, const QString& html)
{
    // An empty name marks a free slot, so it cannot be stored as a field.
    if (nome.isEmpty())
        return;
    int slot = -1;
    for (int i = 0; i < kSlots && slot < 0; ++i)
        if (nome_campo_[i] == nome)
            slot = i;
    for (int i = 0; i < kSlots && slot < 0; ++i)
        if (nome_campo_[i].isEmpty())
            slot = i;
    // 101 different names fit on a page; the next one is reported and dropped, without an
    // exception.
    if (slot < 0) {
        dialogs_.msgBox(QStringLiteral("Limite de campos!"));
        return;
    }
    nome_campo_[slot] = nome;
    valor_campo_[slot] = html.isEmpty() ? kNbsp : html;
}

void mdu_imprime::imp_campo(const QString& nome, const QVariant& valor)
{
    setField(nome, valueText(valor).toHtmlEscaped());
}

void mdu_imprime::imp_campo(const QString& nome, const QString& valor)
{
    setField(nome, valor.toHtmlEscaped());
}

void mdu_imprime::imp_campo(const QString& nome, const char* valor)
{
    imp_campo(nome, QString::fromUtf8(valor));
}

void mdu_imprime::imp_campo(const QString& nome, const Html& valor)
{
    setField(nome, valor.toString());
}

// ---- tables

int mdu_imprime::acha_tabela(const QString& nome, int colunas)
{
    // A table's cells come one after another under the same name: the slot
    // found last is still its own while it holds that name.
    if (ultimaTabela_ >= 0 && nome == ultimoNome_ && nome_tabela_[ultimaTabela_] == ultimoNomeMaiusculo_)
        return ultimaTabela_;
    const QString name = nome.toUpper();
    const auto lembra = [&](int i) {
        ultimaTabela_ = i;
        ultimoNome_ = nome;
        ultimoNomeMaiusculo_ = name;
        return i;
    };
    // The whole array is searched for the name before a free slot is taken, so a table does not
    // get two slots.
    for (int i = 0; i < kSlots; ++i)
        if (nome_tabela_[i] == name)
            return lembra(i);
    for (int i = 0; i < kSlots; ++i)
        if (nome_tabela_[i].isEmpty()) {
            nome_tabela_[i] = name;
            colunas_tabela_[i] = colunas;
            return lembra(i);
        }
    dialogs_.msgBox(QStringLiteral("Limite de campos!"));
    outOfRange();
}

void mdu_imprime::imp_tabela(const QString& nome, int colunas)
{
    if (!nome.isEmpty())
        acha_tabela(nome, colunas);
}

void mdu_imprime::setCell(const QString& nome, const QString& html, int coluna, int linha, bool attribute)
{
    if (nome.isEmpty())
        return;
    // A name not yet registered takes a slot with 0 columns, and a later imp_tabela does not raise
    // that count: register the table before its first cell.
    const int slot = acha_tabela(nome, 0);
    // These limits keep cellKey unique. Slot 0, column 50, row 1000 gives 51050 and slot 1, column
    // 0, row 0 gives 51051; one row more would land on another table's cell.
    if (slot >= kCellTables || coluna < 0 || coluna >= kColumns || linha < 0 || linha >= kRows)
        outOfRange();
    (attribute ? atributo_celula_ : celula_tabela_)[cellKey(slot, coluna, linha)] = html;
}

void mdu_imprime::imp_celula(const QString& nome, const QVariant& valor, int coluna, int linha)
{
    // The single blank is not empty for monta_linhas, so a null in column 1 keeps its row, while
    // an empty text sets nothing there.
    if (valor.isNull())
        setCell(nome, QStringLiteral(" "), coluna, linha, false);
    else
        imp_celula(nome, valueText(valor), coluna, linha);
}

void mdu_imprime::imp_celula(const QString& nome, const QString& valor, int coluna, int linha)
{
    if (!valor.isEmpty())
        setCell(nome, valor.toHtmlEscaped(), coluna, linha, false);
}

void mdu_imprime::imp_celula(const QString& nome, const char* valor, int coluna, int linha)
{
    imp_celula(nome, QString::fromUtf8(valor), coluna, linha);
}

void mdu_imprime::imp_celula(const QString& nome, const Html& valor, int coluna, int linha)
{
    if (!valor.isEmpty())
        setCell(nome, valor.toString(), coluna, linha, false);
}

void mdu_imprime::imp_atributo(const QString& nome, const QVariant& atributo, int coluna, int linha)
{
    setCell(nome, atributo.isNull() ? QStringLiteral(" ") : valueText(atributo), coluna, linha, true);
}

// Turns a table's cells into rows, taking them out of the store on the way. The slot is tested
// because 101 names can be registered while only the first 21 slots can hold cells.
QString mdu_imprime::monta_linhas(int slot)
{
    if (slot >= kCellTables)
        outOfRange();
    const int columns = colunas_tabela_[slot];
    // Columns run from 1 to the count, so 50 is the largest; column 51 would share its keys with
    // column 0 of the next slot.
    if (columns >= kColumns)
        outOfRange();
    // A table filled through row 998 ends at the empty rows 999 and 1000; one filled through row
    // 999 asks for row 1001 and raises error 9.
    const auto firstCell = [&](int row) {
        if (row >= kRows)
            outOfRange();
        return celula_tabela_.value(cellKey(slot, 1, row));
    };
    QString rows;
    for (int row = 0;; ++row) {
        // Rows 0 and 2 filled give two rows; rows 0 and 3 filled give one, because the empty rows
        // 1 and 2 end the table.
        if (firstCell(row).isEmpty()) {
            ++row;
            if (firstCell(row).isEmpty())
                break;
        }
        rows += QLatin1String("<TR>\r\n");
        // A spanning cell takes the room of the cells after it: the empty
        // ones past the table's columns are left out, each would add a bare
        // column to its right.
        int spanned = 0;
        for (int col = 1; col <= columns; ++col) {
            const int key = cellKey(slot, col, row);
            // With 3 columns and colspan=2 on the first cell, spanned is 2 and then 3, so an empty
            // third cell is left out; one holding text is still written.
            if (spanned >= columns && celula_tabela_.value(key).isEmpty()) {
                celula_tabela_.remove(key);
                atributo_celula_.remove(key);
                continue;
            }
            const QString attribute = atributo_celula_.take(key);
            spanned += spanOf(attribute);
            rows += QLatin1String("<TD ");
            rows += attribute;
            rows += QLatin1String(" >");
            rows += celula_tabela_.take(key);
            rows += QLatin1String("</TD>\r\n");
        }
        rows += QLatin1String("</TR>\r\n");
    }
    return rows;
}

// ---- long tables

void mdu_imprime::inicia_tabela_longa(const QString& marca_inicio, const QString& marca_fim,
                                      const QString& cabecalho, int linhas_por_pagina)
{
    if (linhas_por_pagina < 1)
        throw core::ProgramError(5, QStringLiteral("Chamada de procedimento ou argumento inválido"));
    longBegin_ = marca_inicio;
    longEnd_ = marca_fim;
    longHead_ = cabecalho;
    longPerPage_ = linhas_por_pagina;
    longActive_ = true;
}

void mdu_imprime::fim_tabela_longa()
{
    // Names, head and rows stay: the next monta_pagina takes the non-empty marker names as the
    // sign that a table waits to be cut.
    longActive_ = false;
}

// Runs after fields and tables are in place, so the region between the markers already holds
// finished rows; the rest of the page is ignored.
void mdu_imprime::acumula_tabela()
{
    const QString text = trimBlanks(texto_pagina_);
    const QString begin = marker(longBegin_);
    const QString end = marker(longEnd_);
    const qsizetype b = text.indexOf(begin);
    const qsizetype e = b < 0 ? -1 : text.indexOf(end, b + begin.size());
    if (e < 0)
        damaged(QStringLiteral("as marcas \"%1\" e \"%2\" da tabela não estão na página, nessa ordem")
                    .arg(longBegin_, longEnd_));
    const qsizetype from = b + begin.size();
    longRows_ += QStringView(text).mid(from, e - from);
    trimInPlace(longRows_);
}

void mdu_imprime::pagina_tabela()
{
    const QString text = trimBlanks(texto_pagina_);
    const QString begin = marker(longBegin_);
    const QString end = marker(longEnd_);
    const qsizetype b = text.indexOf(begin);
    if (b < 0)
        return;
    const qsizetype e = text.indexOf(end, b + begin.size());
    if (e < 0)
        damaged(QStringLiteral("a marca \"%1\" da tabela não vem depois de \"%2\"").arg(longEnd_, longBegin_));
    // Both markers are left out of the pages. With 25 row ends and 10 per page, two full pages
    // come back and the last 5 rows become the rest.
    const long_table::Cut cut =
        long_table::cut(text.left(b), text.mid(e + end.size()), longRows_, longHead_, longPerPage_);
    for (const QString& page : cut.pages)
        grava_pagina(page);
    // Writing a full page has emptied texto_pagina_, so when no rest follows, monta_pagina finds
    // nothing more to write.
    if (cut.hasRest)
        texto_pagina_ = cut.rest;
}

void mdu_imprime::clearLongTable()
{
    longActive_ = false;
    longBegin_.clear();
    longEnd_.clear();
    longHead_.clear();
    longRows_.clear();
}

// ---- pages

void mdu_imprime::troca_marca(const QString& nome, const QString& valor)
{
    if (nome.isEmpty())
        return;
    // The page's text is read with its blanks off both ends, and is left so
    // when a marker takes the value; the markers never start or end in a
    // blank, so they are found where they are in the untrimmed text.
    QString& text = texto_pagina_;
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    qsizetype start = 0;
    while (start < end && text.at(start) == u' ')
        ++start;
    if (end - start <= 1) {
        dialogs_.msgBox(QStringLiteral("Erro!!!"));
        return;
    }
    qsizetype from = start;
    for (;;) {
        const qsizetype open = text.indexOf(kOpening, from);
        if (open < 0 || open >= end)
            return;
        const qsizetype nameStart = open + kOpening.size();
        const qsizetype close = text.indexOf(kClosing, nameStart);
        // The scan stops at the wanted marker, so an unclosed one further on is noticed only by a
        // name that has to look past it.
        if (close < 0 || close >= end)
            damaged(QStringLiteral("marca sem fechamento: ") + text.mid(open, qMin(qsizetype(40), end - open)));
        const qsizetype after = close + kClosing.size();
        if (QStringView(text).mid(nameStart, close - nameStart).compare(nome, Qt::CaseInsensitive) == 0) {
            // Edits run from the back to the front, so the offsets found above stay right. A,
            // marker, B with the value 5 becomes A5, blank, marker, blank, B. A second value for
            // the same marker lands behind the first.
            text.truncate(end);
            text.insert(after, u' ');
            text.insert(open, valor + u' ');
            if (start > 0)
                text.remove(0, start);
            return;
        }
        from = after;
    }
}

void mdu_imprime::clearPage()
{
    texto_pagina_.clear();
    nome_campo_.fill({});
    valor_campo_.fill({});
    nome_tabela_.fill({});
    colunas_tabela_.fill(0);
    // A freed slot keeps no cell for the next table that takes it.
    celula_tabela_.clear();
    atributo_celula_.clear();
}

void mdu_imprime::monta_pagina(const QString& cabecalho, const QString& corpo, const QString& rodape)
{
    platform::WaitCursor wait;
    try {
        texto_pagina_.clear();
        const auto read = [this](const QString& name) {
            for (const QString& line : linhasDoModelo(name)) {
                // The text so far ends in CR LF, so this trim in effect only takes blanks off the
                // front of the page.
                trimInPlace(texto_pagina_);
                texto_pagina_ += line;
                texto_pagina_ += kCrLf;
            }
        };
        if (!cabecalho.isEmpty())
            read(cabecalho);
        read(corpo);
        if (!rodape.isEmpty())
            read(rodape);

        // Fields go in before tables, so a table marker inside a field's markup is filled as well.
        for (int i = 0; i < kSlots; ++i) {
            if (!nome_campo_[i].isEmpty())
                troca_marca(nome_campo_[i], valor_campo_[i]);
            nome_campo_[i].clear();
            valor_campo_[i].clear();
        }
        for (int i = 0; i < kSlots; ++i) {
            if (!nome_tabela_[i].isEmpty())
                troca_marca(nome_tabela_[i], monta_linhas(i));
            nome_tabela_[i].clear();
            colunas_tabela_[i] = 0;
        }
        // Cells of skipped rows, or of rows past the table's end, are still held and would show up
        // in the next table that takes the slot.
        celula_tabela_.clear();
        atributo_celula_.clear();

        // While collecting, no file is written and the page number stays as it is.
        if (longActive_) {
            acumula_tabela();
            texto_pagina_.clear();
            return;
        }
        // Reached on the first build after fim_tabela_longa. The long table is cleared once cut,
        // or the next page would cut the same rows again.
        if (!longBegin_.isEmpty() && !longEnd_.isEmpty()) {
            pagina_tabela();
            clearLongTable();
        }
        if (trimBlanks(texto_pagina_).isEmpty()) {
            output_.arquivo_pagina.clear();
            texto_pagina_.clear();
            return;
        }
        writePage(texto_pagina_);
        texto_pagina_.clear();
    } catch (...) {
        clearPage();
        clearLongTable();
        throw;
    }
}

// Use the reference before the next call, which may overwrite modeloLido_ or move the entries of
// modelos_.
const QStringList& mdu_imprime::linhasDoModelo(const QString& nome)
{
    const QString path = templatePath(nome);
    // The resources do not change while the program runs: each is read once.
    const bool recurso = path.startsWith(u':');
    if (recurso) {
        const auto it = modelos_.constFind(path);
        if (it != modelos_.cend())
            return *it;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::ProgramError(53, QStringLiteral("Arquivo não encontrado: ") + nome);
    QString content = QString::fromUtf8(file.readAll());
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    QStringList lines;
    if (!content.isEmpty()) {
        lines = content.split(u'\n');
        // A closing line feed leaves an empty piece after the split: two lines that both end in
        // one give three pieces.
        if (content.endsWith(u'\n'))
            lines.removeLast();
        for (QString& line : lines)
            if (line.endsWith(u'\r'))
                line.chop(1);
    }
    if (!recurso) {
        modeloLido_ = lines;
        return modeloLido_;
    }
    return *modelos_.insert(path, lines);
}

void mdu_imprime::writePage(const QString& texto)
{
    if (output_.folder.isEmpty())
        throw core::ProgramError(75, QStringLiteral("Erro de caminho/arquivo: pasta das páginas não definida"));
    const QString path = output_.pagePath(output_.num_pagina);
    QFile file(path);
    const QByteArray bytes = (trimBlanks(texto) + kCrLf).toUtf8();
    // write may only fill a buffer; flush tells whether the bytes could be handed on.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw core::ProgramError(75, QStringLiteral("Erro de caminho/arquivo: ") + path);
    file.close();
    // Number and path change only after a full write, so a failed page leaves both as they were.
    ++output_.num_pagina;
    output_.arquivo_pagina = path;
    if (output_.show)
        output_.show(path);
}

void mdu_imprime::grava_pagina(const QString& texto)
{
    writePage(texto);
    if (output_.ord) {
        output_.ord->AddItem(output_.arquivo_pagina);
        output_.ord->setListIndex(output_.ord->ListCount() - 1);
    }
    texto_pagina_.clear();
}

void mdu_imprime::descarta_pagina()
{
    clearPage();
    clearLongTable();
}

}  // namespace report
