#include "sections/air_sources/frmfontepolucatmsf.h"

#include "core/context.h"

namespace air_sources {

frmfontepolucatmsf::frmfontepolucatmsf(core::Context& ctx)
    : AirEditScreen(ctx, QStringLiteral("frmfontepolucatmsf"))
{
    buildItems();
}

frmfontepolucatmsf::~frmfontepolucatmsf() = default;

bool frmfontepolucatmsf::prepare(const EditTask& task)
{
    task_ = task;
    loadItems();
    return prepareItems(task);
}

void frmfontepolucatmsf::fAlterou() {}

void frmfontepolucatmsf::Form_Activate()
{
    activateItems();
}

void frmfontepolucatmsf::cmdOk_Click()
{
    saveItem();
}

void frmfontepolucatmsf::cmdCancelar_Click() {}

void frmfontepolucatmsf::cmdfechar_Click() {}

}  // namespace air_sources
