#pragma once
// A server page of the property sheet (edit or view). The sheet holds two of each kind, the
// first for the source server (m_bSourceServer 1) and the second for the destination server (0).

#include "wizard/CStandInPage.h"
#include "wizard/ServerSide.h"

#include <cstdint>

template <int Id> class CServerStandIn : public CStandInPage {
public:
    CServerStandIn() : CStandInPage(Id) {}

    std::int32_t m_bSourceServer = 1;

protected:
    QString Detail() const override { return ServerSide(m_bSourceServer); }
};
