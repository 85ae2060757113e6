// Every class of libznapp.
#pragma once

#include "znapp/znaccelerateevent.h"
#include "znapp/znevent.h"
#include "znapp/znfocusevent.h"
#include "znapp/zninputevent.h"
#include "znapp/znkeyevent.h"
#include "znapp/znmouseevent.h"
#include "znapp/znmoveevent.h"
#include "znapp/znsizeevent.h"
// znapplication.h, znplugin.h and znpluginmanager.h join here once znRoot
// exists.
