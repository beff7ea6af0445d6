#pragma once

#include "platform/dialogs.h"
#include "report/engine/mdu_imprime.h"
#include "report/engine/page_list.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace core {
struct Context;
}
namespace platform {
class Database;
class ReadTransaction;
}

namespace report {

struct ReportBuild;

// The build's boxes: the store's read lock is let go while one waits for
// the user.
class BuildDialogs : public platform::Dialogs {
public:
    BuildDialogs(platform::Dialogs& dialogs, ReportBuild& b) : dialogs_(dialogs), b_(b) {}
    platform::Answer msgBox(const QString& text, platform::Buttons buttons, platform::Icon icon,
                            const QString& title, std::optional<platform::Answer> defaultButton) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    platform::Dialogs& dialogs_;
    ReportBuild& b_;
};

// Writes one production unit's pages and its entries of the section tables.
using UnitBuilder = std::function<void(ReportBuild&, qint32 nunidd, const QVariant& dunidd)>;

// Everything a section of the declaration's report is given. The build
// reads the store only; each page goes through the engine into the output.
struct ReportBuild {
    ReportBuild(core::Context& ctx, platform::Database& db, PageOutput& out, platform::Dialogs& dialogs);
    // Its boxes and engine refer to it.
    ReportBuild(const ReportBuild&) = delete;
    ReportBuild& operator=(const ReportBuild&) = delete;

    core::Context& ctx;
    platform::Database& db;
    PageOutput& out;
private:
    BuildDialogs boxes_;
public:
    platform::Dialogs& dialogs;
    mdu_imprime eng;
    // The whole report's reads, while constroi_relatorio runs; none for a
    // section run alone.
    platform::ReadTransaction* leitura = nullptr;

    // The declaration printed.
    qint32 nmuncp = 0;
    qint32 nseqnc = 0;
    // Set by the company section: the declaration date (EMPRSINVNT.AINFRM)
    // and the company name as the other pages head it.
    QDate data;
    QString rs;
    // The day the report is built (the cover) and the program version ("1.4").
    QDate hoje;
    QString versao;

    // Shows the loading page and lets the window repaint; a yield alone.
    std::function<void()> carregando;
    std::function<void()> yield;
    // The viewer's unit list: lists the units and runs the builder for each
    // one it accepts, in this order.
    std::function<void(const QList<qint64>& units, const std::function<void(qint32)>& buildUnit)> unidades;
    // One unit's pages.
    UnitBuilder unidade;

    // The four head fields: "NMUNCP", "NSEQNC", "data", "rs".
    void cabecalho();
    // Writes the page from "\cab.html" and the body, then lists it.
    void grava(const QString& corpo);
    // Appends the page written last to the page list and selects it.
    void lista();
    // The box for a code a dictionary lacks: "texto = codigo", OK only, no
    // title of its own.
    void falta(const QString& texto, const QVariant& codigo);

    // Bound parameters for the key, and the key with the declaration date.
    QVariantList chave() const { return {nmuncp, nseqnc}; }
    QVariantList chaveData() const { return {nmuncp, nseqnc, data}; }

    void yieldNow() const
    {
        if (yield)
            foraDaLeitura(yield);
    }
    void loading() const
    {
        if (carregando)
            foraDaLeitura(carregando);
    }
    // Runs what hands control back to the user (the event loop, a box)
    // with the store's read lock let go; naLeitura runs reads inside it
    // under the lock again.
    void foraDaLeitura(const std::function<void()>& f) const;
    void naLeitura(const std::function<void()>& f) const;
};

// The registration's sequence as the pages print it: "000000-0".
QString seqText(qint64 nseqnc);
// A date as "dd/MM/yyyy"; the empty text for none.
QString dateText(const QDate& date);

// Runs one section of the report. A value the section cannot use (an
// imported declaration may hold any value its columns allow: a negative
// area, a code out of range, more rows than a page's table holds) stops
// that section alone: a box names the section, the engine drops the page it
// was building, and the report goes on; false then. Other failures reach
// the caller.
bool secao_protegida(ReportBuild& b, const QString& nome, const std::function<void()>& secao);

// The whole report, section after section. False when the declaration has
// no company row: nothing is written then.
bool constroi_relatorio(ReportBuild& b);

}  // namespace report
