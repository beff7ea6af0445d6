#include "report/viewer/frmImpQdxGere.h"

#include "core/context.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace report {

frmImpQdxGere::frmImpQdxGere(core::Context& ctx, QWidget* parent)
    : QDialog(parent),
      fila(new QListWidget(this)),
      fila_pag(new QListWidget(this)),
      tempo_imp(new QTimer(this)),
      Label1(new QLabel(QStringLiteral("Imprimindo:"), this)),
      lest(new QLabel(QStringLiteral("0/0"), this)),
      por(new QProgressBar(this)),
      bcancel(new QPushButton(QStringLiteral("Cancelar"), this)),
      ctx(ctx)
{
    setObjectName(QStringLiteral("frmImpQdxGere"));
    setWindowTitle(QStringLiteral("Gerenciador de impressão "));
    fila->setObjectName(QStringLiteral("fila"));
    fila_pag->setObjectName(QStringLiteral("fila_pag"));
    fila->hide();
    fila_pag->hide();
    tempo_imp->setObjectName(QStringLiteral("tempo_imp"));
    tempo_imp->setInterval(1000);
}

frmImpQdxGere::~frmImpQdxGere() = default;

}  // namespace report
