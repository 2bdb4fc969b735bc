/*
 * Takes what follows the stored path's last slash, or the whole path without one.
 */
#include "engine/resources/Resource.h"

std::string Resource::name() const {
    const size_t slash = mPath.rfind('/');
    return slash == std::string::npos ? mPath : mPath.substr(slash + 1);
}
