// Every class of libznapp.
#pragma once

#include "znapp/znaccelerateevent.h"
#include "znapp/znapplication.h"
#include "znapp/znevent.h"
#include "znapp/znfocusevent.h"
#include "znapp/zninputevent.h"
#include "znapp/znkeyevent.h"
#include "znapp/znmouseevent.h"
#include "znapp/znmoveevent.h"
#include "znapp/znplugin.h"
#include "znapp/znpluginmanager.h"
#include "znapp/znsizeevent.h"
