#include "properties/DeclaredProperties.h"

#include "model/TextUtils.h"

void DeclaredProperties::read(const DeclarationList &list)
{
    m_names.clear();
    m_important.clear();
    for (const QString &item : list) {
        if (item.startsWith(QLatin1String("/*")))
            continue;
        // The name token, so an item that a comment left beginning with ";" still names its property.
        const QString name = DeclarationItemName(item).toLower();
        if (name.isEmpty())
            continue;
        m_names.insert(name);
        bool important = false;
        splitImportant(DeclarationItemValue(item), &important);
        // A marked declaration stays in effect over later unmarked ones: the editors show and change it.
        if (important)
            m_important.insert(name);
    }
}

std::optional<PropertyWrite> DeclaredProperties::prepare(const PropertyWrite &write) const
{
    // A marked declaration keeps its marker where the window writes it (changePropertyEdit), for every writer.
    if (write.value.isEmpty())
        return declares(write.name) ? std::optional<PropertyWrite>(write) : std::nullopt;
    return write;
}

void DeclaredProperties::noteWritten(const PropertyWrite &write)
{
    const QString name = write.name.toLower();
    if (write.value.isEmpty()) {
        m_names.remove(name);
        m_important.remove(name);
        return;
    }
    m_names.insert(name);
    bool marked = false;
    splitImportant(write.value, &marked);
    if (marked)
        m_important.insert(name);
}
