#include "wizard/CMySQLServerPage.h"

#include "wizard/ServerSide.h"

QString CMySQLServerPage::Detail() const {
    return ServerSide(m_bSourceServer);
}
