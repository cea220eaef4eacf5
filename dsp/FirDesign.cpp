// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/FirDesign.h"

#include <cmath>

namespace {
// Builds windowed FIR taps: the window is computed first, the designs multiply it into the ideal
// response, and noise scaling comes last because it measures the finished taps' energy.
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = 11025.0;
}  // namespace

double BesselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    const double half = x / 2;
    for (int k = 1; k < 50; ++k) {
        // Each term is the previous one times (half / k) squared, which avoids factorials; x = 2
        // gives 1, 1, 0.25 and so on.
        term *= (half / k) * (half / k);
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

void KaiserWindow(double* w, int n, double beta) {
    const double norm = BesselI0(beta);
    for (int i = 0; i < n; ++i) {
        // Maps the taps onto -1..1, so the window is 1 at the centre and 1 / BesselI0(beta) at
        // both ends; n must exceed 1.
        const double r = 2.0 * i / (n - 1) - 1.0;
        w[i] = BesselI0(beta * std::sqrt(1.0 - r * r)) / norm;
    }
}

void DesignBandPass(double* h, const double* w, int n, double lowHz, double highHz) {
    const int centre = (n - 1) / 2;
    for (int i = 0; i < n; ++i) {
        const int k = i - centre;
        double v;
        if (k == 0) {
            // The limit of the formula below, which would be 0 / 0 at the centre tap.
            v = 2.0 * (highHz - lowHz) / kRate;
        } else {
            v = (std::sin(2 * kPi * highHz * k / kRate) - std::sin(2 * kPi * lowHz * k / kRate)) /
                (kPi * k);
        }
        h[i] = v * w[i];
    }
}

void DesignHilbert(double* h, const double* w, int n) {
    const int centre = (n - 1) / 2;
    for (int i = 0; i < n; ++i) {
        const int k = i - centre;
        // Testing against 0 also works for negative lags, where an odd k gives -1.
        h[i] = (k % 2 == 0) ? 0.0 : 2.0 / (kPi * k) * w[i];
    }
}

void ScaleForUnitNoise(double* h, int n) {
    // The filter scales the noise's RMS by the root of its energy.
    double energy = 0;
    for (int i = 0; i < n; ++i) energy += h[i] * h[i];
    const double scale = std::sqrt(3.0) / std::sqrt(energy);
    for (int i = 0; i < n; ++i) h[i] *= scale;
}
