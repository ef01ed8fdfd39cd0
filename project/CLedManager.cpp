#include "project/CLedManager.h"

#include "project/DataFiles.h"

#include <QSettings>
#include <map>

namespace {

// The keys "0" .. "cnt - 1" of [ModelList] that the file really holds, in
// numeric order. A count far beyond the entries (4294967295) must not make
// the load ask for each missing key in turn.
std::map<quint32, QString> listedSections(QSettings& ini, quint32 count)
{
    std::map<quint32, QString> sections;
    ini.beginGroup(QStringLiteral("ModelList"));
    for (const QString& key : ini.childKeys()) {
        bool isNumber = false;
        const quint32 i = key.toUInt(&isNumber);
        // "07" is not the key that position 7 asks for.
        if (isNumber && i < count && key == QString::number(i))
            sections.emplace(i, ini.value(key).toString());
    }
    ini.endGroup();
    return sections;
}

} // namespace

CLedManager& CLedManager::instance()
{
    return DataFiles::program().models;
}

bool CLedManager::load(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    const quint32 count = ini.value(QStringLiteral("/ModelList/cnt")).toUInt();
    if (count == 0)
        return false;
    m_models.clear();
    for (const auto& listed : listedSections(ini, count)) {
        const QString& section = listed.second;
        if (section.isEmpty())
            continue;
        const QString prefix = QLatin1Char('/') + section + QLatin1Char('/');
        CLedModel model;
        model.name = ini.value(prefix + QStringLiteral("name")).toString();
        model.id = ini.value(prefix + QStringLiteral("id")).toUInt();
        model.maxPage = ini.value(prefix + QStringLiteral("maxpage")).toUInt();
        m_models.append(model);
    }
    return true;
}

const CLedModel* CLedManager::model(int i) const
{
    return i >= 0 && i < m_models.size() ? &m_models.at(i) : nullptr;
}

int CLedManager::indexOf(const QString& name) const
{
    for (int i = 0; i < m_models.size(); ++i) {
        if (m_models.at(i).name == name)
            return i;
    }
    return -1;
}
