// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windowed FIR designs for the receiver stage, at 11025 samples per second.
// Each fills n coefficients (n odd), centred on tap (n - 1) / 2.

// The modified Bessel function of order zero, for the Kaiser window.
double BesselI0(double x);

// Kaiser window of shape beta, n taps.
void KaiserWindow(double* w, int n, double beta);

// Ideal band-pass lowHz..highHz, times the window w (n taps).
void DesignBandPass(double* h, const double* w, int n, double lowHz, double highHz);

// Scales a filter so that uniform noise on -1..1 (RMS 1 / sqrt(3)) comes out
// at an RMS of 1.
void ScaleForUnitNoise(double* h, int n);

// A band-pass lowHz..highHz (Kaiser window, beta 5) for the noise sources,
// scaled as above.
template <int N>
void DesignNoiseBandPass(double (&h)[N], double lowHz, double highHz) {
    double window[N];
    KaiserWindow(window, N, 5.0);
    DesignBandPass(h, window, N, lowHz, highHz);
    ScaleForUnitNoise(h, N);
}

// Hilbert transformer (2 / (pi k) at odd lags k, 0 at even), times the window w.
void DesignHilbert(double* h, const double* w, int n);
