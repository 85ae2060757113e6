// Every class and type of libznscgraph.
#pragma once

#include "znscgraph/zn3dview.h"
#include "znscgraph/zncameraia.h"
#include "znscgraph/znfpscounter.h"
#include "znscgraph/zniamanager.h"
#include "znscgraph/zninteractor.h"
#include "znscgraph/znintshapeptrmap.h"
#include "znscgraph/znnavigator.h"
#include "znscgraph/znpropertyview.h"
#include "znscgraph/znscmainwindow.h"
#include "znscgraph/znscenemanager.h"
#include "znscgraph/znselectia.h"
#include "znscgraph/znshapemanager.h"
#include "znscgraph/zntransformia.h"
#include "znscgraph/znundoredo.h"
#include "znscgraph/znundoredoobj.h"
