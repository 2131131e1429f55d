/*
 * Answers whether the machine is online from a replaceable probe function when one is set,
 * otherwise from Qt's network information reachability, where an unknown answer counts as
 * connected.
 */
#include "platform/NetworkState.h"

#include <QNetworkInformation>

#include <utility>

namespace {
std::function<bool()> &probe()
{
    static std::function<bool()> p;
    return p;
}

bool systemSaysConnected()
{
    // The backend is loaded once, on the first call without a probe; a failed load makes every
    // later system answer true.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *information = loaded ? QNetworkInformation::instance() : nullptr;
    if (!information)
        return true;
    switch (information->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
        return false;
    default:
        return true;
    }
}
} // namespace

bool IsConnectedToInternet()
{
    return probe() ? probe()() : systemSaysConnected();
}

std::function<bool()> setConnectionProbe(std::function<bool()> newProbe)
{
    return std::exchange(probe(), std::move(newProbe));
}
