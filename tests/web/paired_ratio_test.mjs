// The measuring run's arithmetic, without a browser: node --test tests/web/paired_ratio_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { describe, pairedRatio, quantile } from './paired_ratio.mjs';

const close = (got, expected, what) =>
  assert.ok(Math.abs(got - expected) < 1e-9, `${what}: expected ${expected}, got ${got}`);

test('quantiles interpolate between the nearest ranks, whatever order the values come in', () => {
  const cases = [
    { values: [3], fraction: 0.5, expected: 3 },
    { values: [4, 1, 3, 2], fraction: 0.5, expected: 2.5 },
    { values: [4, 1, 3, 2], fraction: 0.25, expected: 1.75 },
    { values: [5, 1, 4, 2, 3], fraction: 0.75, expected: 4 },
    { values: [2, 9], fraction: 0, expected: 2 },
    { values: [2, 9], fraction: 1, expected: 9 },
  ];
  for (const { values, fraction, expected } of cases) {
    close(quantile(values, fraction), expected, `quantile ${fraction} of ${values}`);
  }
  assert.throws(() => quantile([], 0.5), /no values/);
});

test('the ratio is the median of the pairs\' ratios, not the quotient of the two medians', () => {
  // The game wins the pairs where the machine was slow for both, loses those where it was quick:
  // the medians of the sides (2 and 2) say 1.00, the pairs say the game costs half as much again.
  const pairs = [[1.5, 1], [1.5, 1], [2, 4], [3, 2], [6, 4]];
  const figures = pairedRatio(pairs);
  close(figures.game, 2, 'median game ms');
  close(figures.ceiling, 2, 'median ceiling ms');
  close(figures.ratio, 1.5, 'ratio');
  close(figures.low, 1.5, 'lower quartile');
  close(figures.high, 1.5, 'upper quartile');
  assert.equal(figures.unsettled, false, 'a spread narrower than the gap from 1 is settled');
});

test('a ratio whose quartiles lie further apart than it lies from 1 is said to be unsettled', () => {
  const cases = [
    // ratios 0.5 1 1.1 1.2 2: median 1.1, quartiles 1 and 1.2, a spread of 0.2 against a gap of 0.1
    { pairs: [[0.5, 1], [1, 1], [1.1, 1], [1.2, 1], [2, 1]], unsettled: true },
    // ratios 1.4 1.5 1.5 1.6: median 1.5, quartiles 1.475 and 1.525
    { pairs: [[1.4, 1], [3, 2], [1.5, 1], [1.6, 1]], unsettled: false },
    // every pair the same: no spread, and no gap either
    { pairs: [[2, 2], [3, 3]], unsettled: false },
    // below 1 as well as above
    { pairs: [[0.6, 1], [0.7, 1], [0.9, 1]], unsettled: false },
    { pairs: [[0.8, 1], [0.95, 1], [1.1, 1]], unsettled: true },
  ];
  for (const { pairs, unsettled } of cases) {
    const figures = pairedRatio(pairs);
    assert.equal(figures.unsettled, unsettled,
      `pairs ${JSON.stringify(pairs)}: ratio ${figures.ratio}, quartiles ${figures.low}-${figures.high}`);
    assert.equal(describe(figures, pairs.length, 1).includes('its spread is wider than its gap from 1'), unsettled);
  }
});

test('pairs without a ratio are refused rather than turned into infinities', () => {
  for (const pairs of [[], [[1, 0]], [[1, 1], [NaN, 1]], [[-1, 1]]]) {
    assert.throws(() => pairedRatio(pairs), /no pairs|has no ratio/, JSON.stringify(pairs));
  }
});
