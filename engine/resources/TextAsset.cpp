/*
 * Registers the loader that reads a whole file and wraps its contents in a TextAsset.
 */
#include "engine/resources/TextAsset.h"

#include "engine/resources/Resources.h"

void TextAsset::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<TextAsset>("TextAsset", {"txt", "json", "bytes", "csv", "xml"},
                                        [](const ResourceFile& file) -> std::shared_ptr<TextAsset> {
                                            auto text = file.ReadAll();
                                            // A null result makes LoadResource return null with
                                            // nothing cached, so the next load reads again.
                                            if (!text) return nullptr;
                                            return std::make_shared<TextAsset>(std::move(*text));
                                        });
}
