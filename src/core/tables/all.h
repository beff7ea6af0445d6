#pragma once

// Every table of the store, each declared once.
#include "core/tables/air_sources.h"
#include "core/tables/chimneys.h"
#include "core/tables/declaration.h"
#include "core/tables/dictionaries.h"
#include "core/tables/effluents.h"
#include "core/tables/materials.h"
#include "core/tables/monitoring.h"
#include "core/tables/reference.h"
#include "core/tables/shell.h"
#include "core/tables/units.h"
#include "core/tables/waste.h"
#include "core/tables/water_balance.h"
