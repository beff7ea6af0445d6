#include "bench_fill.h"

#include "support/fixtures.h"

namespace bench {

void fillDeclarations(platform::Database& db, int count)
{
    db.begin();
    for (int i = 0; i < count; ++i) {
        const testing_support::DeclarationData data{258, i + 1, QDate(2024, 3, 15), QStringLiteral("EMPRESA %1").arg(i)};
        if (i % 10 == 9) {
            testing_support::simplifiedDeclaration(db, data);
        } else {
            testing_support::fullDeclarationWithEverySection(db, data);
            if (i % 10 == 8)
                db.execute(QStringLiteral("DELETE FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?"), {258, i + 1});
        }
    }
    db.commit();
}

}  // namespace bench
