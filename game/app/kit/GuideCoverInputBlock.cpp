#include "game/app/kit/GuideCoverInputBlock.h"

// The handlers are empty on purpose: taking the event is the whole job.
