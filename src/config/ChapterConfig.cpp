/*
 * Fills a chapter's own fields from its table row; the row supplies no levels, so they are only
 * reset.
 */
#include "config/ChapterConfig.h"

#include "config/ConfigNode.h"

namespace swish {

void ChapterConfig::Load(const ConfigNode& node) {
    node.RequireObject();
    chapter = node["id"].AsInt();
    name = node["name"].AsStr();
    env = node["env"].AsStr();
    levels.clear();
    maxLevel = 0;
}

}  // namespace swish
