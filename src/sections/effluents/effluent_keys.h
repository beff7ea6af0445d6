#pragma once

#include <QtGlobal>

// The keys of an effluent and of a treatment of its chain, as the list
// hands them to the edit screens.
namespace effluents {

struct EffluentKey {
    qint64 nprocs = 0;       // the effluent code
    qint32 nprocsident = 0;  // its process step
};

struct TreatmentKey {
    qint32 ntratm = 0;
    qint32 nseqnctratm = 0;
};

// The effluent codes with a meaning of their own.
inline constexpr qint64 kSanitary = 999901;
inline constexpr qint64 kFirstOwnEffluent = 999001;
// A user effluent: above 999000 and below 999900.
inline bool ownEffluent(qint64 nprocs) { return nprocs > 999000 && nprocs < 999900; }

}  // namespace effluents
