#pragma once

#include "report/engine/formatting.h"
#include "report/engine/page_list.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>

namespace platform {
class Dialogs;
}

// The HTML template engine of the report: one page at a time.
//
// A page is up to three templates (header, body, footer) joined in that
// order. Templates are UTF-8 HTML in the Qt resources under
// ":/templates/report/", named as the builders name them, with or without the
// leading "\" ("\\cab.html", "\\unidade produtiva.html"); a name beginning
// with ":" or an absolute path is read as it stands. A resource is read once
// by an engine; a file on disk, for every page. A marker is the comment
// <!--imp nome="name"-->; a value goes in front of the first marker of its
// name (compared ignoring case) and the marker stays, framed by blanks.
//
// Protocol: set the page's fields (imp_campo) and tables (imp_tabela,
// imp_celula, imp_atributo), then monta_pagina. It writes "~tmp<N>.html"
// into the output's folder (N = output.num_pagina, then incremented), shows
// it through output.show and leaves its path in output.arquivo_pagina (empty
// when the page text was empty and nothing was written); the builder appends
// that path to output.ord and selects it. Every field, table and cell is
// used up by the page build, whatever happens to the page, so a continuing
// page sets its fields and tables again.
//
// Values: a QVariant or QString is text and is HTML-escaped (numbers in the
// regional form, dates in the short date format); an Html value (Html::markup
// or a formatting function's result) is the report's own markup and is placed
// as it is. Cell attributes and the long table's continuation head are always
// the builder's own markup.
//
// Long tables: inicia_tabela_longa switches the mode on; every monta_pagina
// then only collects the text between the markers named marca_inicio and
// marca_fim; after fim_tabela_longa the next monta_pagina cuts the collected
// rows into pages of linhas_por_pagina row ends ("</TR>", also inside the
// split mark of quebra_celula), writes all but the last itself (appended to
// output.ord and selected) and writes the last as its own page.
//
// Failures: the boxes "Limite de campos!" (a full field or table store) and
// "Erro!!!" (a value placed into an empty page) go through the dialogs. Every
// other failure is thrown as core::ProgramError for the caller's error
// routine: 53 for a missing template, 75 for a page file that cannot be
// written, 9 for a table, column or row out of range, 5 for a damaged
// template (a marker opening without its closing '"-->', or a long table's
// rows region whose markers are missing or out of order); its description
// says what was wrong. A failed page build writes nothing more and leaves
// the engine empty: no field, table, cell or long table remains.
namespace report {

// The resource or file path a template name stands for.
QString templatePath(const QString& name);

class mdu_imprime {
public:
    mdu_imprime(PageOutput& output, platform::Dialogs& dialogs);

    // A field of the page being built. Setting a name again replaces its
    // value; names are told apart by case, "data" and "Data" both landing at
    // the marker "data" in the order set. The empty text and null place
    // "&nbsp;".
    void imp_campo(const QString& nome, const QVariant& valor);
    void imp_campo(const QString& nome, const QString& valor);
    void imp_campo(const QString& nome, const char* valor);
    void imp_campo(const QString& nome, const Html& valor);

    // Tables, by name ignoring case. A table registered again keeps its
    // first column count. Cells: columns 1 to the count are written; rows
    // from 0 until two rows running have an empty first cell, a row with an
    // empty first cell being skipped. An empty text sets nothing at all; null
    // sets one blank.
    void imp_tabela(const QString& nome, int colunas);
    void imp_celula(const QString& nome, const QVariant& valor, int coluna, int linha);
    void imp_celula(const QString& nome, const QString& valor, int coluna, int linha);
    void imp_celula(const QString& nome, const char* valor, int coluna, int linha);
    void imp_celula(const QString& nome, const Html& valor, int coluna, int linha);
    // The text inside the cell's "<TD ... >"; null sets one blank.
    void imp_atributo(const QString& nome, const QVariant& atributo, int coluna, int linha);

    void inicia_tabela_longa(const QString& marca_inicio, const QString& marca_fim, const QString& cabecalho,
                             int linhas_por_pagina);
    void fim_tabela_longa();
    bool tabela_longa_ativa() const { return longActive_; }

    // Builds the page from the templates (empty names for no header or no
    // footer; the body is always read).
    void monta_pagina(const QString& cabecalho, const QString& corpo, const QString& rodape);

    // Writes a page file with this text, shows it and appends it to
    // output.ord, selected.
    void grava_pagina(const QString& texto);

    // Drops the page being built as a failed build does: no field, table,
    // cell or long table remains for the next page.
    void descarta_pagina();

private:
    static constexpr int kSlots = 101;
    static constexpr int kCellTables = 21;
    static constexpr int kColumns = 51;
    static constexpr int kRows = 1001;

    void setField(const QString& nome, const QString& html);
    void setCell(const QString& nome, const QString& html, int coluna, int linha, bool attribute);
    int acha_tabela(const QString& nome, int colunas);
    QString monta_linhas(int slot);
    void troca_marca(const QString& nome, const QString& valor);
    void acumula_tabela();
    void pagina_tabela();
    void writePage(const QString& texto);
    // A template's lines, without their line ends.
    const QStringList& linhasDoModelo(const QString& nome);
    void clearPage();
    void clearLongTable();
    static int cellKey(int slot, int coluna, int linha) { return (slot * kColumns + coluna) * kRows + linha; }

    PageOutput& output_;
    platform::Dialogs& dialogs_;

    QString texto_pagina_;
    std::array<QString, kSlots> nome_campo_;
    std::array<QString, kSlots> valor_campo_;
    std::array<QString, kSlots> nome_tabela_;
    std::array<int, kSlots> colunas_tabela_{};
    // Only the cells set are held: the store has room for 21 x 51 x 1001.
    QHash<int, QString> celula_tabela_;
    QHash<int, QString> atributo_celula_;

    // The table slot found last, and the name it was asked by.
    int ultimaTabela_ = -1;
    QString ultimoNome_;
    QString ultimoNomeMaiusculo_;

    QHash<QString, QStringList> modelos_;
    QStringList modeloLido_;

    bool longActive_ = false;
    QString longBegin_;
    QString longEnd_;
    QString longHead_;
    int longPerPage_ = 1;
    QString longRows_;
};

}  // namespace report
