#pragma once

// The photo-library layer: the user's Pictures folder, each direct subfolder an album.
// Its operations are added with the picture sources.
class PhotoLibrary {
public:
    virtual ~PhotoLibrary() = default;
};
