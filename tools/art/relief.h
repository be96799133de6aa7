// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

namespace xqart {

// A height field over an image, one value per image pixel; 0 is the untouched
// surface, negative values are cut into the wood and positive ones stand out.
// Carvings and raised plates are made by shaping the field and then lighting
// the image by its slopes, so that all of them share one light from the top left.
class Relief {
  public:
    explicit Relief(QSize size);

    // Adds `depth` times the coverage of whatever `paint` draws (in white, on
    // an image of the field's size) to the field, after softening the edges by
    // a blur of `soften` image pixels. A negative depth carves.
    void add(const std::function<void(QPainter&)>& paint, float depth, int soften);

    // Raises the rectangle (image pixels) by `height`, with straight bevels
    // `bevel` pixels wide on all four sides.
    void addPlate(const QRect& rect, float height, float bevel);

    // Shades `image` by the field: slopes facing the light get lighter, the
    // others darker, and cut-in areas a little darker still.
    void apply(QImage& image, float strength, float depthDarkening) const;

    // Uses the field as a shadow: darkens each pixel by `amount` times its value.
    void darken(QImage& image, float amount) const;

    float at(int x, int y) const;

  private:
    void blur(std::vector<float>& field, int radius) const;

    QSize size_;
    std::vector<float> height_;
};

}  // namespace xqart
