#include "search_text.h"

namespace SearchText {

QString folded(const QString& text) {
    // Canonical decomposition puts every accent after its letter as a mark
    // of its own, which is then left out.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
            category == QChar::Mark_SpacingCombining)
            continue;
        plain.append(c);
    }
    return plain.toCaseFolded();
}

bool contains(const QString& text, const QString& query) {
    return folded(text).contains(folded(query));
}

} // namespace SearchText
