#pragma once

#include <QtGlobal>

// The keys of a step and of a source of the air-sources tree, as the list
// hands them over and the store matches them.
namespace air_sources {

struct StepKey {
    qint32 nprocsident = 0;
    qint64 nprocs = 0;
};

struct SourceKey {
    qint64 cfonte = 0;
    qint32 nfonteident = 0;
};

}  // namespace air_sources
